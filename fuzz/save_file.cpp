// The save store reading a file of any content, then writing it back: the path where a
// deeply nested save once parsed and then overflowed the stack at the first save.
#include <map>
#include <vector>

#include "engine/platform/SaveStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::filesystem::path folder = fuzz::Scratch::Path() / "saves";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  fuzz::WriteFile(folder / "SaveFile.es3", data, size);
  {
    eng::SaveStore store(folder);
    for (const std::string& key : store.Keys()) {
      (void)store.TypeOf(key);
      (void)store.Load<int32_t>(key, 0);
      (void)store.Load<float>(key, 0.0f);
      (void)store.Load<std::string>(key, std::string());
      (void)store.Load<eng::DateTime>(key, eng::DateTime());
      (void)store.Load<std::vector<std::string>>(key, {});
      (void)store.Load<std::map<std::string, int32_t>>(key, {});
      (void)store.Load<nlohmann::json>(key, nlohmann::json::object());
    }
    store.Save<int32_t>("fuzz_written", 1);
  }
  return 0;
}
