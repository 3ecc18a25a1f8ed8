#pragma once
// libxml2's and libxslt's own messages (parser, encoding and I/O errors, transform messages) would go
// to standard error, past the program's log and its level: this sends them to the log, one bounded
// line each, at debug level. They tell the library's detail; the failure itself is logged once by
// the code that called the library, with what failed.
//
// libxml2 keeps its handlers per thread: the user-interface thread calls this at start, and so does
// every other thread before it parses. Threads started later begin with these handlers as well.
void RouteXmlMessagesToLog();
