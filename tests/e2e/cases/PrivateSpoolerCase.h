#pragma once
// Cases that print through a spooler of their own: one private cupsd with
// the README's queue for the cases of a suite, started once, not per case.
#include "support/PrivateCups.h"

namespace e2e {

template <class Base> class TPrivateSpoolerCase : public Base {
protected:
    static void SetUpTestSuite() {
        cups_ = new testsupport::TPrivateCups;
        started_ = cups_->Start();
    }
    static void TearDownTestSuite() {
        delete cups_;
        cups_ = nullptr;
    }
    static inline testsupport::TPrivateCups* cups_ = nullptr;
    static inline bool started_ = false;
};

} // namespace e2e
