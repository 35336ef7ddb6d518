// A short scripted game run headless with the event log and pictures: the log's lines and their
// order, and the pictures as the machine showed them.
#include "runner/run.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <regex>
#include <sstream>

#include "record/event_log.h"
#include "record/replay_file.h"
#include "runs/headless_run.h"
#include "support/files.h"
#include "support/png.h"

namespace frondel {
namespace {

// Space ends the title; nobody steers, so the first bomb to come down explodes.
constexpr const char* scriptedGame = "frondel-replay 1\nclock 1000\nkey 1 32\n";

// A closing newline adds no empty element, so back() is the last record written; a blank line
// inside the text would be kept.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// The pictures of the same game, taken in the machine before the chosen polls and at its end.
struct ScreenProbe final : RunObserver {
    // These polls must match the screenshots asked for in SetUp, since the comparison looks each
    // one up with at(), which throws when the poll is absent.
    void beforePoll(std::int64_t poll, const Screen& screen) override {
        if (poll == 1 || poll == 2 || poll == 5000) {
            shown[poll] = rgb(screen);
        }
    }
    // Packs the screen as one value per pixel, 0x00RRGGBB, in the form that readPng's picture is
    // compared with.
    static std::vector<std::uint32_t> rgb(const Screen& screen) {
        std::array<std::uint32_t, std::size_t{screenWidth} * screenHeight> picture{};
        toRgb(screen, picture);
        return {picture.begin(), picture.end()};
    }
    std::map<std::int64_t, std::vector<std::uint32_t>> shown;
};

// Each test gets a new fixture, so SetUp plays the whole game again for it and leaves the files
// and the captured output for the body to check.
class ScriptedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::writeText(directory_.file("game.txt"), scriptedGame);
        Options options;
        options.headless = true;
        options.playPath = directory_.file("game.txt");
        options.eventsPath = directory_.file("events.jsonl");
        options.finalScreenshotPath = directory_.file("end.png");
        for (const int poll : {1, 2, 5000}) {
            options.screenshots.push_back({poll, directory_.file(std::to_string(poll) + ".png")});
        }
        ::testing::internal::CaptureStdout();
        // Standard output is captured around this call alone, so stdout_ holds just what the run
        // printed. A fatal failure here makes GoogleTest skip the test body.
        ASSERT_EQ(runGame(options, {}), exitGameEnded);
        stdout_ = ::testing::internal::GetCapturedStdout();
        events_ = lines(testing::readText(directory_.file("events.jsonl")));
    }

    testing::TempDir directory_;
    std::string stdout_;
    std::vector<std::string> events_;
};

TEST_F(ScriptedGame, LogsEachEventInItsFormatAndTheEndLast) {
    // Accepts 134, -0.5 and 1.5e-05; an exponent must carry its sign.
    const std::string number = R"(-?[0-9]+(\.[0-9]+)?(e[-+][0-9]+)?)";
    // Group 1 is the kind, group 2 the poll. The delimiter "re" is needed because the pattern
    // itself contains a parenthesis followed by a quote, which would end a plain raw string.
    const std::string head = R"re(\{"ev":"(\w+)","poll":([0-9]+),"wave":1)re";
    const std::map<std::string, std::regex> formats = {
        {"release", std::regex(head + R"(,"slot":[0-9]+,"x":)" + number + "\\}")},
        {"strike", std::regex(head + R"(,"slot":[0-9]+,"x":)" + number + ",\"y\":" + number +
                              R"re(,"from":"(falling|rebounding)"\})re")},
        {"explode",
         std::regex(head + R"(,"slot":[0-9]+,"x":)" + number + ",\"y\":" + number + "\\}")},
    };
    // Also guards the indexing below: with fewer than two lines, size() - 2 would wrap round.
    ASSERT_GE(events_.size(), 4U);
    std::int64_t lastPoll = 0;
    // Stops short of the last line, whose end record has a reason and no slot and is compared
    // whole below.
    for (std::size_t i = 0; i + 1 < events_.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_search(events_[i], match, std::regex(head))) << events_[i];
        const std::string kind = match[1];
        // Checked before formats.at(), so an unknown kind fails with its line shown instead of
        // throwing.
        ASSERT_TRUE(formats.contains(kind)) << events_[i];
        EXPECT_TRUE(std::regex_match(events_[i], formats.at(kind))) << events_[i];
        const std::int64_t poll = std::stoll(match[2]);
        // Equal polls pass, as several events may share one.
        EXPECT_GE(poll, lastPoll) << events_[i];
        lastPoll = poll;
    }
    // rfind with position 0 tests for a prefix: it gives 0 on a match at the start and npos
    // otherwise.
    EXPECT_EQ(events_.front().rfind(R"({"ev":"release")", 0), 0U);
    EXPECT_EQ(events_[events_.size() - 2].rfind(R"({"ev":"explode","poll":17941,)", 0), 0U);
    EXPECT_EQ(events_.back(),
              R"({"ev":"end","reason":"explosion","poll":17941,"score":0,"wave":1})");
    // The end is also the last line on standard output.
    EXPECT_EQ(stdout_, events_.back() + "\n");
}

TEST_F(ScriptedGame, PicturesAreTheScreenAsShownBeforeTheirPollAndAtTheEnd) {
    // Plays the same script a second time without runGame, so the pictures agree only if both runs
    // go the same way.
    HeadlessRun run(parseReplay(scriptedGame, "game"));
    ScreenProbe probe;
    run.display.setObserver(&probe);
    run.run();
    // Key 0 stands for the end picture; the probe itself stores only 1, 2 and 5000.
    probe.shown[0] = ScreenProbe::rgb(run.display.screen());

    for (const auto& [poll, name] : std::map<std::int64_t, std::string>{
             {1, "1.png"}, {2, "2.png"}, {5000, "5000.png"}, {0, "end.png"}}) {
        const testing::Picture picture = testing::readPng(directory_.file(name));
        EXPECT_EQ(picture.width, screenWidth) << name;
        EXPECT_EQ(picture.height, screenHeight) << name;
        // Compared inside EXPECT_TRUE so that a failure names the picture without listing pixel
        // values.
        EXPECT_TRUE(picture.rgb == probe.shown.at(poll)) << name;
    }
    // Before poll 1 the title is up; before poll 2 its key has turned the screen cyan.
    EXPECT_NE(probe.shown.at(1), probe.shown.at(2));
    EXPECT_EQ(probe.shown.at(2).front(), 0x00AAAAU);
}

TEST(EventLog, PrintsFractionsWithNineDigitsAndWholeNumbersBare) {
    // As a float, x is 12.567626953125; nine significant digits give 12.5676270, and the closing
    // zero is dropped.
    const GameEvent strike{.kind = GameEvent::Kind::strike,
                           .wave = 3,
                           .slot = 2,
                           .x = 12.567627F,
                           .y = 134.000244F,
                           .rebounding = true};
    EXPECT_EQ(eventJson(strike, 77),
              R"({"ev":"strike","poll":77,"wave":3,"slot":2,"x":12.567627,"y":134.000244,)"
              R"("from":"rebounding"})");
    // The kind is logged as "return", and the position, left unset here, does not appear.
    const GameEvent bombReturn{
        .kind = GameEvent::Kind::bombReturn, .wave = 1, .slot = 5, .airTime = 287, .score = 143};
    EXPECT_EQ(eventJson(bombReturn, 9),
              R"({"ev":"return","poll":9,"wave":1,"slot":5,"airTime":287,"score":143})");
    const GameEvent waveEnd{.kind = GameEvent::Kind::waveEnd, .wave = 1, .score = 878};
    EXPECT_EQ(eventJson(waveEnd, 10), R"({"ev":"wave_end","poll":10,"wave":1,"score":878})");
    EXPECT_EQ(endJson({EndReason::ctrlBreak, 4500, 300, 2}),
              R"({"ev":"end","reason":"break","poll":4500,"score":300,"wave":2})");
}

TEST(ErrorStop, LineIsTheOneTheGamePaints) {
    // The double space after the 5 and the space at the end are part of the expected text.
    EXPECT_EQ(errorStopLine(5, 123), "Erreur 5  au cpt-pgm : 123 ");
}

}  // namespace
}  // namespace frondel
