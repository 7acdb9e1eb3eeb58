// A running copy's hold on its program folder: one copy per folder, so that
// two never write the same data files.
#pragma once

namespace tavrel {

class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
  // Shared by reference: a copy would slice the implementation away.
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // Lets go of the folder, so that a copy started from now on runs.
  virtual void Release() = 0;

 protected:
  InstanceLock() = default;
};

}  // namespace tavrel
