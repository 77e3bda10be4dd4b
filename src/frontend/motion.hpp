#pragma once
// The motion library is content, read without SDL, so it lives in level/motion.hpp where
// quon-check can use it too. This header keeps the window's entry point building until it
// includes that one.
#include "level/motion.hpp"

namespace quon::frontend {
using quon::MotionLibrary;
}  // namespace quon::frontend
