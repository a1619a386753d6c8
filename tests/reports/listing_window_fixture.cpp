/*
 * Gives the listing register a program context over the test folder, with scripted messages, the
 * rates, and today fixed at 10:00.
 */
#include "reports/listing_window_fixture.h"

namespace dajdor::testing {

void ListingWindowTest::SetUp() {
  ListingTest::SetUp();
  context_.paths = Paths::forAppDir(dir_.path());
  context_.interaction = &ui_;
  context_.database = std::make_unique<engine::Database>(context_.paths.dataDir.toStdString());
  context_.rates = rates_;
  context_.clock.setFixed(QDateTime(today_, QTime(10, 0)));
}

}  // namespace dajdor::testing
