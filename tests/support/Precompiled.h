// The test programs' shared headers, compiled once: the engine's, GoogleTest and the harness.
#pragma once
#include <gtest/gtest.h>

#include "platform/Precompiled.h"
#include "support/Harness.h"
