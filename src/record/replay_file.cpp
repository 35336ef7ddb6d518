/*
 * Reads and writes the text form of a replay: a header line, then one item to a line. parseReplay
 * cuts the text into lines for ReplayParser, which takes the header first, then items, and checks
 * in finish that nothing required is missing. Errors start as a LineError without a place and
 * leave as a ReplayError with the file's name and, where one line is to blame, its number.
 * formatReplay writes what the parser accepts, so a change to either side of the format needs the
 * other.
 */
#include "record/replay_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "decimal/whole.h"

namespace frondel {

namespace {

constexpr std::string_view header = "frondel-replay";
// The version written. Version 1 is the same format without the end item; it is still read.
constexpr int currentVersion = 2;
// Only messages use this; formatReplay joins the header and currentVersion itself, so a new
// version must be put in both.
constexpr std::string_view currentHeader = "frondel-replay 2";
constexpr std::size_t shownTokenLength = 24;
// endReason finds only what is listed here. A reason left out could still be written by endItem,
// but its file could not be read back.
constexpr std::array allEndReasons = {EndReason::explosion, EndReason::quit,  EndReason::ctrlBreak,
                                      EndReason::closed,    EndReason::limit, EndReason::error};

// What is wrong with one line; the parser adds the file and the line number.
struct LineError {
    std::string what;
};

// A token as it may be shown in a message: short, and printable whatever the file held.
std::string shown(std::string_view token) {
    std::string text = "'";
    for (const char c : token.substr(0, shownTokenLength)) {
        // Each byte outside printable ASCII becomes '?', so a character of several bytes shows as
        // several.
        text += (c >= ' ' && c <= '~') ? c : '?';
    }
    return text + (token.size() > shownTokenLength ? "...'" : "'");
}

// The words of a line, without its comment; spaces and tabs separate them. A carriage return
// may stand only before the line feed, and that one is gone by now: a comment holds none either.
std::vector<std::string_view> words(std::string_view line) {
    if (line.find('\r') != std::string_view::npos) {
        throw LineError{
            "a carriage return inside a line (one may stand only before the line feed)"};
    }
    line = line.substr(0, line.find('#'));
    // The words are views into the caller's text, valid only as long as it is; takeItem and its
    // helpers copy or convert what they keep.
    std::vector<std::string_view> result;
    constexpr std::string_view blanks = " \t";
    std::size_t start = line.find_first_not_of(blanks);
    while (start != std::string_view::npos) {
        // The last word has no blank after it, so the search's "not found" is cut to the end of
        // the line. "key 12 65 # a" gives "key", "12" and "65".
        const std::size_t stop = std::min(line.find_first_of(blanks, start), line.size());
        result.push_back(line.substr(start, stop - start));
        start = line.find_first_not_of(blanks, stop);
    }
    return result;
}

// Both bounds are allowed, and both are shown in the message, with `what` naming the value
// expected.
std::int64_t number(std::string_view token, std::int64_t low, std::int64_t high,
                    std::string_view what) {
    const std::optional<std::int64_t> value = strictDecimal(token, low, high);
    if (!value) {
        throw LineError{shown(token) + " is not " + std::string(what) + " (" + std::to_string(low) +
                        " to " + std::to_string(high) + ")"};
    }
    return *value;
}

// Feed it every line in order, blank ones too, then call finish once. A line that throws ends the
// parse: earlier items stay in replay_, but parseReplay drops them with the parser.
class ReplayParser {
  public:
    void line(std::string_view text) {
        // Counted before anything can throw, and for blank lines and comments too, so that
        // lineNumber() is the line an editor shows.
        ++lineNumber_;
        const std::vector<std::string_view> tokens = words(text);
        if (tokens.empty()) {
            return;
        }
        if (version_ == 0) {
            takeHeader(tokens);
        } else {
            takeItem(tokens);
        }
    }

    int lineNumber() const { return lineNumber_; }

    Replay finish() {
        if (version_ == 0) {
            throw LineError{"no '" + std::string(currentHeader) + "' line: not a FRONDEL replay"};
        }
        if (clockLine_ == 0) {
            throw LineError{"no clock line"};
        }
        // Version 1 has no end item, so a file of that version cut short at a line's end cannot be
        // told from a whole one here.
        if (version_ >= 2 && endLine_ == 0) {
            throw LineError{"no end item, the last of the file: it is cut short"};
        }
        // A member is not moved by a plain return; the move spares copying the items and leaves
        // the parser without its replay.
        return std::move(replay_);
    }

  private:
    void takeHeader(const std::vector<std::string_view>& tokens) {
        if (tokens[0] != header) {
            throw LineError{"expected '" + std::string(currentHeader) + "': not a FRONDEL replay"};
        }
        if (tokens.size() > 2) {
            throw LineError{"the header is '" + std::string(currentHeader) + "' alone on its line"};
        }
        // Compared as text, so "02" is refused. A header without a version comes here as well and
        // is reported as "none".
        if (tokens.size() != 2 || (tokens[1] != "1" && tokens[1] != "2")) {
            const std::string given = tokens.size() > 1 ? shown(tokens[1]) : "none";
            throw LineError{"unsupported replay version " + given +
                            " (this program reads 1 and 2)"};
        }
        version_ = tokens[1] == "1" ? 1 : 2;
    }

    static void expectNumbers(const std::vector<std::string_view>& tokens, std::size_t count,
                              std::string_view usage) {
        // The item's own name is one of the tokens, hence the 1. This must come before tokens[1]
        // or tokens[2] is read.
        if (tokens.size() != count + 1) {
            throw LineError{std::string(tokens[0]) + " takes " + std::string(usage)};
        }
    }

    void takeItem(const std::vector<std::string_view>& tokens) {
        // Tested before the kind, so that a second end item is refused here too.
        if (endLine_ != 0) {
            throw LineError{"an item after the end item (line " + std::to_string(endLine_) +
                            "), which is the last"};
        }
        const std::string_view kind = tokens[0];
        if (kind == "clock") {
            takeClock(tokens);
        } else if (kind == "key") {
            expectNumbers(tokens, 2, "a poll and a character code");
            // The poll is read first, in its own statement: the order in which a call's
            // arguments are evaluated is the compiler's, so a line with both wrong would be
            // told one way natively and another in the browser.
            const std::int64_t at = poll(tokens[1]);
            replay_.addKey(at, code(tokens[2], 1, "a character code"));
        } else if (kind == "scan") {
            expectNumbers(tokens, 2, "a poll and a scan code");
            // Read in its own statement for the same reason as a key's poll.
            const std::int64_t at = poll(tokens[1]);
            replay_.addScan(at, code(tokens[2], 0, "a scan code"));
        } else if (kind == "break") {
            takeBreak(tokens);
        } else if (kind == "closed") {
            takeClosed(tokens);
        } else if (kind == "end" && version_ >= 2) {
            takeEnd(tokens);
        } else {
            throw LineError{"unknown item " + shown(kind) + " (expected clock, key, scan, break" +
                            (version_ >= 2 ? ", closed or end)" : " or closed)")};
        }
    }

    void takeClock(const std::vector<std::string_view>& tokens) {
        expectNumbers(tokens, 1, "a clock reading");
        // Just one clock line is allowed, but it may stand anywhere before the end item; finish
        // checks that it came.
        if (clockLine_ != 0) {
            throw LineError{"a second clock line (the first is line " + std::to_string(clockLine_) +
                            ")"};
        }
        replay_.clock_ticks = static_cast<std::uint32_t>(
            number(tokens[1], 0, clockTicksPerDay - 1, "a clock reading"));
        clockLine_ = lineNumber_;
    }

    void takeBreak(const std::vector<std::string_view>& tokens) {
        // Two forms: "break 40" has the poll alone, "break 40 1500" the virtual time as well. Any
        // other count of words is refused below.
        if (tokens.size() == 2) {
            replay_.addBreak(poll(tokens[1]));
            return;
        }
        expectNumbers(tokens, 2, "a poll, or a poll and a virtual time");
        const std::int64_t at = poll(tokens[1]);
        replay_.addBreak(at, number(tokens[2], 0, maxVirtualTime_ns, "a virtual time"));
    }

    void takeClosed(const std::vector<std::string_view>& tokens) {
        expectNumbers(tokens, 1, "a virtual time in nanoseconds");
        // The optional itself tells whether the line was seen, so no line number is kept for it.
        if (replay_.closedAt_ns) {
            throw LineError{"a second closed line"};
        }
        replay_.closedAt_ns = number(tokens[1], 0, maxVirtualTime_ns, "a virtual time");
    }

    void takeEnd(const std::vector<std::string_view>& tokens) {
        if (tokens.size() != 3) {
            throw LineError{"end takes how the run ended and the number of polls it made"};
        }
        // Inside braces the values are evaluated from left to right, so with both wrong the reason
        // is the one reported in every build.
        replay_.ending = RecordedEnd{endReason(tokens[1]),
                                     number(tokens[2], 0, maxEndPolls, "a number of polls")};
        endLine_ = lineNumber_;
    }

    static EndReason endReason(std::string_view token) {
        for (const EndReason reason : allEndReasons) {
            if (token == endReasonName(reason)) {
                return reason;
            }
        }
        throw LineError{shown(token) +
                        " is not how a run ends (explosion, quit, break, closed, limit or error)"};
    }

    std::int64_t poll(std::string_view token) {
        const std::int64_t value = number(token, 1, maxPoll, "a poll number");
        // Key, scan and break items share this one order. Equal polls are allowed: 5, 5, 9 passes,
        // and an 8 after them is refused.
        if (value < lastPoll_) {
            throw LineError{"poll " + std::to_string(value) + " comes after poll " +
                            std::to_string(lastPoll_) + ": polls must not go backwards"};
        }
        lastPoll_ = value;
        return value;
    }

    static std::uint8_t code(std::string_view token, std::int64_t low, std::string_view what) {
        // The upper bound of 255 is what keeps the cast from losing anything.
        return static_cast<std::uint8_t>(number(token, low, 255, what));
    }

    Replay replay_;
    int version_ = 0;  // 0 until the header is read
    int lineNumber_ = 0;
    // This and endLine_ hold the line where the item stood, 0 until it is seen; lines count from
    // 1, so 0 is free to mean that.
    int clockLine_ = 0;
    int endLine_ = 0;
    std::int64_t lastPoll_ = 0;
};

[[noreturn]] void failToRead(const std::string& path, const std::string& what) {
    throw FileError("cannot read " + path + ": " + what);
}

// Reads in chunks and stops past maxReplayBytes, so that a file too large costs no more than that.
std::string readLimited(int fd, const std::string& path) {
    constexpr std::size_t chunk = std::size_t{64} * 1024;
    std::string contents;
    // The loop stops once the text is over the limit, by one chunk at most. The excess is kept on
    // purpose: readReplayFile knows a file too large by it.
    while (contents.size() <= maxReplayBytes) {
        const std::size_t filled = contents.size();
        contents.resize(filled + chunk);
        const ssize_t got = read(fd, contents.data() + filled, chunk);
        // Drops the part of the chunk that was not filled. A failed read returns -1, which without
        // the max would turn into an enormous size.
        contents.resize(filled + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        // A read interrupted by a signal has added nothing, and the loop simply asks again; only a
        // result of 0 is the end of the file.
        if (got < 0 && errno != EINTR) {
            failToRead(path, std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
    }
    return contents;
}

std::string readReplayText(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failToRead(path, std::strerror(errno));
    }
    struct stat status {};
    // A directory can be opened for reading and would fail only at the first read; asking here
    // gives a plainer message.
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(fd);
        failToRead(path, "it is a directory");
    }
    std::string text;
    try {
        text = readLimited(fd, path);
    } catch (...) {
        // The descriptor is a bare number that nothing closes on its own, so each way out of this
        // function closes it.
        close(fd);
        throw;
    }
    close(fd);
    return text;
}

}  // namespace

Replay parseReplay(std::string_view text, const std::string& name) {
    // Some editors put a byte order mark at the start of a UTF-8 file.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    ReplayParser parser;
    try {
        std::size_t start = 0;
        // A last line without a line feed is still parsed, while a line feed at the very end
        // starts no further line.
        while (start < text.size()) {
            const std::size_t stop = std::min(text.find('\n', start), text.size());
            std::string_view line = text.substr(start, stop - start);
            // Only a carriage return with a line feed after it is dropped. One at the end of the
            // text stays on the line, and words refuses it.
            if (stop < text.size() && line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            parser.line(line);
            start = stop + 1;
        }
    } catch (const LineError& error) {
        throw ReplayError(name + ":" + std::to_string(parser.lineNumber()) + ": " + error.what);
    }
    // Apart from the loop above because what finish misses belongs to no line: its message has the
    // file's name alone.
    try {
        return parser.finish();
    } catch (const LineError& error) {
        throw ReplayError(name + ": " + error.what);
    }
}

Replay readReplayFile(const std::string& path) {
    const std::string text = readReplayText(path);
    if (text.size() > maxReplayBytes) {
        failToRead(path, "larger than 16 MiB, too large for a replay");
    }
    if (text.empty()) {
        failToRead(path, "the file is empty");
    }
    return parseReplay(text, path);
}

std::string endItem(const RecordedEnd& end) {
    return "end " + std::string(endReasonName(end.reason)) + " " + std::to_string(end.polls);
}

// A record whose end is not known (a run that broke off, a test's) is written as version 1, which
// has no end item, so that a reader says it may be incomplete.
std::string formatReplay(const Replay& replay) {
    const int version = replay.ending ? currentVersion : 1;
    std::string text = std::string(header) + " " + std::to_string(version) + "\n";
    text += "clock " + std::to_string(replay.clock_ticks) + "\n";
    // Items go out in the order they are held, which must already be by poll for the parser to
    // take them back.
    for (const InputItem& item : replay.items) {
        const std::string poll = std::to_string(item.poll);
        switch (item.kind) {
            case InputItem::Kind::key:
                text += "key " + poll + " " + std::to_string(item.value) + "\n";
                break;
            case InputItem::Kind::scan:
                text += "scan " + poll + " " + std::to_string(item.value) + "\n";
                break;
            case InputItem::Kind::ctrlBreak:
                text += "break " + poll;
                // Without a time the line has the short form, which reads back as a break with the
                // poll alone.
                if (item.pressedAt_ns) {
                    text += " " + std::to_string(*item.pressedAt_ns);
                }
                text += "\n";
                break;
        }
    }
    if (replay.closedAt_ns) {
        text += "closed " + std::to_string(*replay.closedAt_ns) + "\n";
    }
    // Has to stay last, since the parser refuses any item after it.
    if (replay.ending) {
        text += endItem(*replay.ending) + "\n";
    }
    return text;
}

void writeReplayFile(const std::string& path, const Replay& replay) {
    writeFileAtomically(path, formatReplay(replay));
}

}  // namespace frondel
