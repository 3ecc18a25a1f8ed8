#pragma once
// The large medium for performance measurements: hundreds of models, a tree of thousands of nodes,
// about 2,300 documents per documented model in every language, huge documents, validity trees and
// tool lists, big pictures and files. All sizes come from SLargeSize, so a test can build the same
// medium scaled down to a few seconds.
#include <cstdint>
#include <string>
#include <vector>

namespace medium {

struct SLargeSize {
  std::vector<std::string> languages{"01", "02", "08", "16"};
  int models = 250;                  // MODELL rows per language besides the all-models entry
  int documentedModels = 40;         // of those, models with documents
  int mainGroups = 60;               // below KG, ids "10".."99"
  int subGroups = 40;                // per main group
  int level4Nodes = 300;             // below the first sub groups (dropped by the tree)
  int undocumentedMainPercent = 30;  // main groups without documents of their own
  // Documents per documented model.
  int positions = 1500;         // POS, one TEXT_POS row each
  int plusTexts = 300;          // second TEXT_POS rows (plus_pos "1")
  int inspections = 350;        // I-POS, one in seven DYN-I-POS
  int perType = 60;             // REPSCH, TD, AD and SW each
  int workshop = 100;           // WRKST-POS
  int notes = 100;              // R-W-HINWEISE
  int sectionsPerDocument = 4;  // every third document one more
  int paragraphsPerSection = 4;
  // Validity.
  int entriesPerModel = 200;
  int treeEvery = 5;      // every n-th position gets a small validity tree
  int heavyGroups = 300;  // the two heavy trees of the largest model
  int heavyClauses = 5;
  // Special tools of the largest model's first SW document.
  int toolSets = 300;
  int setMembers = 8;
  int singleTools = 600;
  // Huge documents of the largest model (language 01 only): UTF-16 sizes in bytes.
  std::vector<uint32_t> hugeDocuments{2u << 20, 3u << 20, 5u << 20, 6u << 20, 8u << 20};
  int hugeHits = 5000;            // "screw" words in the first huge document
  int hugePictureSections = 300;  // bildsch sections in the second
  // Pictures and files.
  int modelPictureWidth = 8000, modelPictureHeight = 6000;  // JPEG in MODELL_BILD
  uint32_t tiffBytes = 30u << 20;                           // uncompressed TIFF in Mod_Bild
  int htmlImages = 300;
  uint32_t htmlImageBytes = 200u << 10;
  uint32_t programTextFileBytes = 2u << 20;  // Prgtxt01.dat, PAK in 16 KB blocks
  int programTexts = 6000;                   // TEXT_PRG rows per database
  int planPdfs = 1000;                       // W-PLAN/<largest>/01 with a .dat line each
  int iniSections = 200;                     // Settings/TessidDB.ini

  static SLargeSize Full() { return SLargeSize(); }
  // A few seconds' worth, for tests of the generator itself.
  static SLargeSize Tiny();
};

// The type key of model i (1-based): "L001" ...; the documented models and the largest one.
std::string LargeModelKey(int i);
std::vector<std::string> LargeDocumentedModels(const SLargeSize& size);

// Writes the large medium into root (the working folder), replacing Datas/, Help/ and Settings/.
// Same size and options, same bytes. Throws std::runtime_error on failure.
void BuildLargeMedium(const std::string& root, const SLargeSize& size, bool indexes);

}  // namespace medium
