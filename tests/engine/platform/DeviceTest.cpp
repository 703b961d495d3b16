#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebUrl.h"
#include "tests/engine/platform/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class Environment {
 public:
  ~Environment() {
    for (auto& [name, value] : _saved) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  void Set(const char* name, const char* value) {
    if (!_saved.contains(name)) {
      const char* old = std::getenv(name);
      _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }

 private:
  std::map<std::string, std::optional<std::string>> _saved;
};

TEST(Device, LanguageCodeOfALocaleName) {
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"en_US", "en"}, {"de", "de"}, {"pt-BR", "pt"},
      {"FR_fr.ISO-8859-1", "fr"}, {"sr_RS@latin", "sr"}, {"fil_PH", "fil"},
      {"C", ""}, {"C.UTF-8", ""}, {"POSIX", ""}, {"", ""}, {"e1_US", ""},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(Device::LanguageFromLocale(locale), code) << locale;
}

TEST(Device, LanguageComesFromTheFirstLocaleVariableSet) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
      {"de_DE.UTF-8", nullptr, "ru_RU.UTF-8", "de"},
      {nullptr, "es_ES", "ru_RU", "es"},
      {"C", nullptr, "ru_RU", "en"},  // LC_ALL decides even when it names no language
      {"", "", "ja_JP", "ja"},        // empty counts as unset
      {nullptr, nullptr, nullptr, "en"},
  };
  for (const Case& c : cases) {
    Environment env;
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", c.lcMessages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(Device::Language(), c.expected) << (c.lang ? c.lang : "(no LANG)");
  }
  Device::SetLanguageOverride("tr");
  EXPECT_EQ(Device::Language(), "tr");
  Device::SetLanguageOverride("");
}

TEST(Device, ReachabilityAndHeadlessCanBePinned) {
  Device::SetNetworkReachableOverride(false);
  EXPECT_FALSE(Device::IsNetworkReachable());
  Device::SetNetworkReachableOverride(true);
  EXPECT_TRUE(Device::IsNetworkReachable());
  Device::ClearNetworkReachableOverride();
  (void)Device::IsNetworkReachable();  // the real check answers without failing
}

TEST(Device, StreamingAssetsDefaultToTheAssetsFolder) {
  EXPECT_EQ(Device::StreamingAssetsPath(), fs::path(CROWDLOCK_SOURCE_ASSETS) / "StreamingAssets");
  Device::SetAssetsRoot("/opt/crowdlock/assets");
  EXPECT_EQ(Device::StreamingAssetsPath(), fs::path("/opt/crowdlock/assets/StreamingAssets"));
  Device::SetStreamingAssetsPath("/data/streaming");
  EXPECT_EQ(Device::StreamingAssetsPath(), fs::path("/data/streaming"));
  Device::SetStreamingAssetsPath({});
  Device::SetAssetsRoot({});
  EXPECT_EQ(Device::AssetsRoot(), fs::path(CROWDLOCK_SOURCE_ASSETS));
}

TEST(DataFolder, DefaultFollowsXdgThenHome) {
  EXPECT_EQ(DataFolder::DefaultFor("/x/data", "/home/p"), fs::path("/x/data/crowdlock"));
  EXPECT_EQ(DataFolder::DefaultFor("", "/home/p"), fs::path("/home/p/.local/share/crowdlock"));
  // A relative XDG_DATA_HOME is invalid and ignored.
  EXPECT_EQ(DataFolder::DefaultFor("rel/data", "/home/p"), fs::path("/home/p/.local/share/crowdlock"));
}

TEST(DataFolder, IsCreatedOnFirstUseAndOverridable) {
  testing::TempFolder root;
  {
    Environment env;
    env.Set("XDG_DATA_HOME", root.Path().c_str());
    EXPECT_EQ(DataFolder::Path(), root.Path() / "crowdlock");
    EXPECT_TRUE(fs::is_directory(root.Path() / "crowdlock"));
  }
  const fs::path custom = root.Path() / "a" / "b";
  const uint64_t before = DataFolder::Generation();
  DataFolder::SetOverride(custom);
  EXPECT_NE(DataFolder::Generation(), before);
  EXPECT_EQ(DataFolder::Path(), custom);
  EXPECT_TRUE(fs::is_directory(custom));
  DataFolder::ClearOverride();
}

TEST(DataFolder, AnUnusableFolderIsReportedOnceAndNotUsed) {
  testing::TempFolder root;
  testing::WriteText(root.Path() / "a-file", "");
  struct Case {
    const char* name;
    fs::path folder;
  };
  const Case cases[] = {
      {"under a file", root.Path() / "a-file" / "data"},
      {"cannot be created", "/proc/crowdlock-no-such-folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    DataFolder::SetOverride(c.folder);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DataFolder::Path(), c.folder);
    EXPECT_FALSE(DataFolder::Usable());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "playing on without saving"));
  }
  // A good folder afterwards is used as before.
  DataFolder::SetOverride(root.Path() / "good");
  EXPECT_TRUE(DataFolder::Usable());
  DataFolder::ClearOverride();
}

TEST(Device, NoDisplayIsToldFromTheEnvironmentAndSdlsDriver) {
  struct Case {
    const char* name;
    const char *setting, *display, *wayland, *current;
    bool displayed;
  };
  const Case cases[] = {
      {"X11 named", "", ":0", "", "", true},
      {"Wayland named", "", "", "wayland-0", "", true},
      {"nothing named", "", "", "", "", false},
      {"SDL fell back to offscreen", "", ":0", "", "offscreen", false},
      {"SDL fell back to dummy", "", "", "wayland-0", "dummy", false},
      {"a real driver chosen", "", ":0", "", "x11", true},
      {"the user asked for offscreen", "offscreen", "", "", "offscreen", true},
      {"the user asked for kmsdrm", "kmsdrm", "", "", "", true},
  };
  for (const Case& c : cases) {
    const std::string reason = Device::NoDisplayReason(c.setting, c.display, c.wayland, c.current);
    EXPECT_EQ(reason.empty(), c.displayed) << c.name << ": " << reason;
  }
}

TEST(UrlOpener, OnlyHttpAndHttpsAddressesAreOpened) {
  Device::SetHeadless(true);
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)",
                          "ftp://example.com/x", "market://details?id=x", "mailto:a@b.c",
                          "http:/example.com", "https://", "http://:80/x", "http://-oProxy=x",
                          "https://example.com/a b", "https://example.com/\n", "", "example.com"}) {
    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open(bad)) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UrlOpener: refused")) << bad;
  }
  for (const char* good : {"https://play.example.com/store/apps/details?id=com.x",
                           "HTTP://example.com", "http://127.0.0.1:8080/privacy"}) {
    LogCapture log;
    EXPECT_TRUE(UrlOpener::Open(good)) << good;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "headless, not opening")) << good;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

TEST(WebUrl, LoggedFormDropsCredentialsQueryAndFragment) {
  EXPECT_EQ(UrlForLog("https://user:secret@api.example.com/geo?key=abc#top"), "https://api.example.com/geo");
  EXPECT_EQ(UrlForLog("http://example.com?token=1"), "http://example.com");
  EXPECT_EQ(UrlForLog("http://example.com/a/b"), "http://example.com/a/b");
}

}  // namespace
}  // namespace eng
