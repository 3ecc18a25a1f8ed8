#pragma once
// What one file or column of a medium may hold, one bound per reader. A medium is outside input: a
// size it claims (a packed header, a file's length) is only believed up to these bounds, which leave
// room over the largest real medium (the large demo medium's figures in brackets). Each reader logs
// one line when a bound refuses something.
#include <cstddef>
#include <cstdint>

namespace medium_limits {

// A document's UTF-16 text, stored, decoded or unpacked from "PAK"/"+PAK" (the largest: 8 MB).
inline constexpr std::size_t kDocumentBytes = 16u << 20;
// The document file the builder writes and the picture sections read back: the working form of a
// document is at most four times its UTF-16 size.
inline constexpr std::size_t kDocumentFileBytes = 4 * kDocumentBytes;
// A record file's content, plain or unpacked: program-text and maintenance-plan description files
// (Prgtxt01.dat: 2 MB; a plan list of 1,000 lines: under 100 KB).
inline constexpr std::size_t kRecordFileBytes = 8u << 20;
// The unpacked size of one block of a "PAK" file (the program's files use 16 KB blocks).
inline constexpr std::size_t kPackedBlockBytes = 1u << 20;
// A picture file: design pictures, print and document pictures, the model picture (an uncompressed
// TIFF: 30 MB).
inline constexpr std::size_t kPictureFileBytes = 64u << 20;
// A hyperlink (.hyp) file: a few hundred hot spots take some kilobytes.
inline constexpr std::size_t kHyperlinkFileBytes = 4u << 20;
// The style sheet of the documents (some tens of kilobytes).
inline constexpr std::size_t kStyleSheetBytes = 2u << 20;
// A file the document scheme answers as it stands: pictures and pages below the served folders.
inline constexpr std::size_t kServedFileBytes = kPictureFileBytes;
// One picture of the hint and preface pages (HTML_IMAGES: 200 KB each) ...
inline constexpr std::size_t kPagePictureBytes = 8u << 20;
// ... and all that one such page writes into the temporary folder (300 pictures: 60 MB).
inline constexpr std::uint64_t kPageWriteBytes = 96u << 20;

}  // namespace medium_limits
