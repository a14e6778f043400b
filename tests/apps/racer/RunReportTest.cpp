/*
 * Checks that bytes which are not UTF-8 do not stop the report from being written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "apps/racer/RunReport.h"

TEST(RunReport, TextThatIsNotUtf8KeepsTheReportWhole) {
  nlohmann::json r = {{"render", {{"screenshot", std::string("/tmp/\xff\xfe.png")}}}, {"frames", 3}};
  const std::string text = racer::reportText(r);
  const nlohmann::json back = nlohmann::json::parse(text);
  EXPECT_EQ(back["frames"], 3);
  // Each bad byte comes back as one U+FFFD.
  EXPECT_EQ(back["render"]["screenshot"], "/tmp/\xEF\xBF\xBD\xEF\xBF\xBD.png");
  EXPECT_EQ(text.back(), '\n');
}
