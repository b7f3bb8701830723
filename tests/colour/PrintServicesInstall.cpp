// The colour windows print their sheets through the page composer, which the
// program installs at start; these tests install it the same way.
#include "print/PrintServices.h"

#include <gtest/gtest.h>

namespace {
struct TPrintServicesEnvironment : ::testing::Environment {
    void SetUp() override { InstallPrintServices(); }
};
const auto* const printServices = ::testing::AddGlobalTestEnvironment(new TPrintServicesEnvironment);
} // namespace
