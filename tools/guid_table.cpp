// guid_table: writes the "guids" table of an assets folder, mapping each asset's GUID to its
// project path (see game/core/GuidTable.h). Run by the build after every change; the file
// is only rewritten when its text changes, and always through a temporary file, so the
// game never reads half a table.
//
//   guid_table <assets folder> <table file>
//   guid_table --guid <project path>      prints the GUID an asset link uses for that path
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/core/GuidTable.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--guid") {
    std::printf("%s\n", game::GuidTable::GuidForPath(argv[2]).c_str());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: guid_table <assets folder> <table file>\n       guid_table --guid <project path>\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path output = argv[2];
  game::GuidTable::Result table = game::GuidTable::Build(argv[1]);
  for (const auto& error : table.errors) std::fprintf(stderr, "guid_table: %s\n", error.c_str());
  if (!table.errors.empty()) return 1;

  if (ReadAll(output) == table.text && fs::exists(output)) return 0;
  std::error_code error;
  fs::create_directories(output.parent_path(), error);
  fs::path temp = output;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << table.text;
    out.flush();
    if (!out) {
      std::fprintf(stderr, "guid_table: cannot write %s\n", temp.string().c_str());
      return 1;
    }
  }
  fs::rename(temp, output, error);
  if (error) {
    std::fprintf(stderr, "guid_table: cannot replace %s: %s\n", output.string().c_str(), error.message().c_str());
    return 1;
  }
  std::printf("guid_table: %zu assets -> %s\n", table.assetCount, output.string().c_str());
  return 0;
}
