#pragma once
// Finds another instance's main window by the end of its title.
#include "platform/Instances.h"

#include <optional>
#include <string>

class CWindowFinder {
 public:
  // The first registered main window whose lower-cased title ends with the lower-cased
  // suffix (GBK, compared byte for byte), or none.
  std::optional<platform::instances::Instance> Find(const std::string& suffix);
  // One window: true when its title ends with m_suffix (the search goes on while false).
  bool EnumTitleProc(const platform::instances::Instance& window);

  std::optional<platform::instances::Instance> m_found;
  std::string m_suffix;
};

// "exit": up to three passes that each close the first plain-page window found and wait
// 300 ms; 1 when a pass found none, 0 after three passes that each found one.
int CloseOtherInstances();
// How long a pass waits after posting (tests shorten it).
void SetCloseOtherInstancesWait(int milliseconds);
