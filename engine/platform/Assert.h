#pragma once
// ENG_ASSERT(condition, message): a check for programming mistakes, where going on would be
// silent undefined behaviour. The message names the likely cause ("component used before
// it was added to a node"), not the condition. A failed check logs the message with the
// file and line and aborts. Checked in debug and test builds (CROWDLOCK_ASSERTS); compiled
// out otherwise, condition included, so the condition must have no side effects. Bad
// content and bad saves are not programming mistakes: those are logged and survived.

namespace eng {

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace eng

#if defined(CROWDLOCK_ASSERTS)
#define ENG_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::eng::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENG_ASSERT(condition, message) static_cast<void>(0)
#endif
