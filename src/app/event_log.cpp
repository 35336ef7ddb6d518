/*
 * Turns game events into JSON text by plain concatenation: each helper returns a fragment, and
 * eventJson joins the ones its kind of event carries. EventLog gathers the lines in one growing
 * string, and finish() must be called after the last event for the end line to stand last.
 */
#include "app/event_log.h"

#include <cstdio>

namespace frondel {

namespace {

// The game's values are single-precision numbers; nine digits give each one back exactly.
std::string fractional(double value) {
    // Nine digits with sign, point and exponent need about 16 characters, so 32 are enough. The
    // float 0.1 comes out as 0.100000001.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Opens the object and leaves it open: the fragments that follow start with a comma, and the
// caller adds the closing brace. The name is not escaped, so it must hold no quote or backslash.
std::string head(const char* name, const GameEvent& event, std::int64_t polls) {
    return std::string("{\"ev\":\"") + name + "\",\"poll\":" + std::to_string(polls) +
           ",\"wave\":" + std::to_string(event.wave);
}

std::string slot(const GameEvent& event) {
    return ",\"slot\":" + std::to_string(event.slot);
}

std::string position(const GameEvent& event) {
    return ",\"x\":" + fractional(event.x) + ",\"y\":" + fractional(event.y);
}

}  // namespace

std::string eventJson(const GameEvent& event, std::int64_t polls) {
    switch (event.kind) {
        case GameEvent::Kind::release:
            return head("release", event, polls) + slot(event) + ",\"x\":" + fractional(event.x) +
                   "}";
        case GameEvent::Kind::strike:
            return head("strike", event, polls) + slot(event) + position(event) + ",\"from\":\"" +
                   (event.rebounding ? "rebounding" : "falling") + "\"}";
        case GameEvent::Kind::bombReturn:
            return head("return", event, polls) + slot(event) +
                   ",\"airTime\":" + fractional(event.airTime) +
                   ",\"score\":" + fractional(event.score) + "}";
        case GameEvent::Kind::waveEnd:
            return head("wave_end", event, polls) + ",\"score\":" + fractional(event.score) + "}";
        case GameEvent::Kind::explode:
            return head("explode", event, polls) + slot(event) + position(event) + "}";
    }
    // Each case returns, so only a kind without a case gets here.
    return {};
}

std::string endJson(const RunSummary& summary) {
    return std::string("{\"ev\":\"end\",\"reason\":\"") + endReasonName(summary.reason) +
           "\",\"poll\":" + std::to_string(summary.polls) +
           ",\"score\":" + fractional(summary.score) + ",\"wave\":" + std::to_string(summary.wave) +
           "}";
}

void EventLog::onEvent(const GameEvent& event, std::int64_t polls) {
    text_ += eventJson(event, polls) + "\n";
}

void EventLog::finish(const RunSummary& summary) {
    text_ += endJson(summary) + "\n";
}

}  // namespace frondel
