#include "AppFlowFixture.hpp"
#include "support/LogCapture.hpp"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

class PartnerWiringTest : public apptest::AppFlowFixture {
protected:
    // The lines the root logs as it is made with this partner key in its settings.
    std::vector<LoggedLine> LinesWithKey(const std::string& key) {
        std::ofstream(folder.Path() / "settings.json")
            << R"({"zentrix": {"cipher_key": ")" << key << R"("}})";
        LogCapture log;
        root.emplace(engine, data, true);
        return log.TakeLines();
    }
    static bool Mentions(const std::vector<LoggedLine>& lines, const std::string& text) {
        return std::ranges::any_of(
            lines, [&](const LoggedLine& line) { return line.text.find(text) != std::string::npos; });
    }
};

// The key is a secret: a malformed one is reported by the setting's name, never by its value.
TEST_F(PartnerWiringTest, AMalformedPartnerKeyIsReportedWithoutTheKey) {
    const std::string secret = "partner-secret-that-is-not-32-bytes";
    const std::vector<LoggedLine> lines = LinesWithKey(secret);
    EXPECT_TRUE(Mentions(lines, "zentrix.cipher_key"));
    EXPECT_FALSE(Mentions(lines, secret));
}

TEST_F(PartnerWiringTest, AWellFormedPartnerKeyIsTakenSilently) {
    const std::string secret(64, 'c');
    const std::vector<LoggedLine> lines = LinesWithKey(secret);
    EXPECT_FALSE(Mentions(lines, "zentrix.cipher_key"));
    EXPECT_FALSE(Mentions(lines, secret));
}

} // namespace
