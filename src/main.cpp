// Start of the program. The windows come later; for now it checks the medium it was started in.
#include <cstdio>
#include <filesystem>

int main()
{
  const bool hasData = std::filesystem::is_directory("Datas");
  std::printf("Tessid: %s\n", hasData ? "data medium found" : "no Datas folder in the working folder");
  return hasData ? 0 : 1;
}
