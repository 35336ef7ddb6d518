/*
 * Turns the bytes into a game in one forward pass: the header first, then items until fewer than
 * three bytes are left or a poll passes the limit. Each read moves the shared reader on, so the
 * order of the reads is the format. Gaps are only added, so the items come out in poll order.
 */
#include "checks/game_input.h"

namespace frondel {

namespace {

constexpr std::size_t clockBytes = 3;
constexpr std::uint8_t autoplayFlag = 1;
constexpr std::uint8_t closedFlag = 2;
constexpr std::int64_t closedUnit_ns = 10'000;
constexpr std::int64_t breakUnit_ns = 50'000'000;
constexpr std::size_t itemBytes = 3;

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Cannot wrap below zero as long as each take is covered by a check like this one.
    bool has(std::size_t count) const { return bytes_.size() - next_ >= count; }

    // `count` bytes as a little-endian number; the caller has checked that they are there.
    std::uint32_t take(std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value |= static_cast<std::uint32_t>(bytes_[next_++]) << (8 * i);
        }
        return value;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

InputItem item(std::int64_t poll, std::uint8_t kind, std::uint8_t code) {
    switch (kind % 4) {
        case 2:
            return {poll, InputItem::Kind::scan, code};
        case 3:
            if (code == 0) {
                return {poll, InputItem::Kind::ctrlBreak, 0};
            }
            // Code 3 gives 150 ms; the 64-bit unit keeps the product from overflowing.
            return {poll, InputItem::Kind::ctrlBreak, 0, code * breakUnit_ns};
        default:
            return {poll, code == 0 ? InputItem::Kind::scan : InputItem::Kind::key, code};
    }
}

}  // namespace

FuzzedGame decodeFuzzedGame(std::span<const std::uint8_t> bytes, std::int64_t lastPoll) {
    FuzzedGame game;
    ByteReader reader(bytes);
    if (!reader.has(clockBytes + 1)) {
        return game;
    }
    game.start.clock_ticks = reader.take(clockBytes) % clockTicksPerDay;
    const std::uint32_t flags = reader.take(1);
    game.autoplay = (flags & autoplayFlag) != 0;
    // With the flag set but fewer than four bytes left, no closing time is set, and exactly three
    // left are read as an item.
    if ((flags & closedFlag) != 0 && reader.has(4)) {
        game.start.closedAt_ns = std::int64_t{reader.take(4)} * closedUnit_ns;
    }
    std::int64_t poll = 1;
    while (reader.has(itemBytes)) {
        poll += reader.take(1);
        // Kind and code are read in separate statements because the evaluation order of call
        // arguments is unspecified.
        const auto kind = static_cast<std::uint8_t>(reader.take(1));
        const auto code = static_cast<std::uint8_t>(reader.take(1));
        if (poll > lastPoll) {
            break;
        }
        game.items.push_back(item(poll, kind, code));
    }
    return game;
}

}  // namespace frondel
