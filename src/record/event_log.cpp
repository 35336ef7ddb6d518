/*
 * Turns game events and the end of a run into lines of JSON, built by joining strings. Each object
 * is opened by its first name, gets its other members from field, which brings the comma before
 * each, and is closed by the function that builds the line. EventLog adds the newline and writes
 * each line to a file it only refers to, so that file must outlive it.
 */
#include "record/event_log.h"

#include "decimal/printed.h"

namespace frondel {

namespace {

// The game's values are single-precision numbers; nine digits give each one back exactly.
// Written as printf's %.9g writes it.
std::string fractional(double value) {
    return generalDecimal(value, 9);
}

// ,"name":value
std::string field(const char* name, const std::string& value) {
    // field("wave", "3") gives ,"wave":3 and so can never come first in an object. The value goes
    // in as it stands: a string must pass through text for its quotes.
    return R"(,")" + std::string(name) + R"(":)" + value;
}

// Nothing is escaped, so the value must hold no quote, backslash or control character.
std::string text(const char* value) {
    return R"(")" + std::string(value) + R"(")";
}

std::string head(const char* name, const GameEvent& event, std::int64_t polls) {
    return R"({"ev":)" + text(name) + field("poll", std::to_string(polls)) +
           field("wave", std::to_string(event.wave));
}

std::string slot(const GameEvent& event) {
    return field("slot", std::to_string(event.slot));
}

std::string position(const GameEvent& event) {
    return field("x", fractional(event.x)) + field("y", fractional(event.y));
}

}  // namespace

std::string eventJson(const GameEvent& event, std::int64_t polls) {
    switch (event.kind) {
        case GameEvent::Kind::release:
            return head("release", event, polls) + slot(event) + field("x", fractional(event.x)) +
                   "}";
        case GameEvent::Kind::strike:
            return head("strike", event, polls) + slot(event) + position(event) +
                   field("from", text(event.rebounding ? "rebounding" : "falling")) + "}";
        case GameEvent::Kind::bombReturn:
            return head("return", event, polls) + slot(event) +
                   field("airTime", fractional(event.airTime)) +
                   field("score", fractional(event.score)) + "}";
        case GameEvent::Kind::waveEnd:
            return head("wave_end", event, polls) + field("score", fractional(event.score)) + "}";
        case GameEvent::Kind::explode:
            return head("explode", event, polls) + slot(event) + position(event) + "}";
    }
    // Reached only by a kind that no case names; onEvent would then write a blank line, so a new
    // kind needs its case above.
    return {};
}

std::string endJson(const RunSummary& summary) {
    return R"({"ev":"end")" + field("reason", text(endReasonName(summary.reason))) +
           field("poll", std::to_string(summary.polls)) +
           field("score", fractional(summary.score)) + field("wave", std::to_string(summary.wave)) +
           "}";
}

void EventLog::onEvent(const GameEvent& event, std::int64_t polls) {
    file_.write(eventJson(event, polls) + "\n");
}

void EventLog::finish(const RunSummary& summary) {
    file_.write(endJson(summary) + "\n");
}

}  // namespace frondel
