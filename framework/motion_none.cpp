#include "framework/motion.h"

namespace Motion {

bool Reduced() { return false; }

}  // namespace Motion
