// The listings' window tests: the small register of ListingTest with the
// program's context over it, today fixed and messages scripted.
#pragma once

#include "reports/listing_fixture.h"
#include "session/app_context.h"

namespace dajdor::testing {

class ListingWindowTest : public ListingTest {
 protected:
  void SetUp() override;

  AppContext context_;
};

}  // namespace dajdor::testing
