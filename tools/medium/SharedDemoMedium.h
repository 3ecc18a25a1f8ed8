#pragma once
// The demo medium built once per process and shared by the tests that only read it. It is built on first
// use into a private temporary folder of this process (so test processes running side by side never meet)
// and removed when the process ends. A test that changes the medium works on its own copy.
#include <string>

namespace medium {

// The working folder of the whole demo medium (all languages, files, pictures). Throws std::runtime_error
// when it cannot be built; later calls throw the same again.
const std::string& SharedDemoMedium();

// The path of one demo language database (Tessid<lang>.db3 with indexes): the whole medium's when that is
// built already, else just that database, built once. Cheaper than the whole medium for database tests.
const std::string& SharedDemoDatabase(const std::string& lang);

// Copies the whole shared medium into folder (created; what is there is replaced), for a test that changes it.
void CopySharedDemoMedium(const std::string& folder);

}  // namespace medium
