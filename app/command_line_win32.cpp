// The answer in a message box: a program with windows has no console on
// Windows, and its output would go nowhere.
#include "app/command_line.h"
#include "platform/win32/win32_calls.h"

namespace tavrel {

int GiveAnswer(const CommandLineAnswer& answer) {
  win32::ShowPlainMessage(L"Tavrel", answer.text.trimmed().toStdWString(), answer.wrong);
  return answer.wrong ? kUsageError : 0;
}

}  // namespace tavrel
