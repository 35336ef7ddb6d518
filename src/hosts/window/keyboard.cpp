#include "hosts/window/keyboard.h"

#include "hosts/live/code_page.h"

namespace frondel::window {

namespace {

bool focusChange(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                             event.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
}

// Events after which no text of an earlier key press can follow.
bool endsKeyPress(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT ||
           focusChange(event);
}

// Keys whose keycode is a printable character may deliver it as text input too.
bool typesText(SDL_Keycode key) {
    return key >= SDLK_SPACE && key < SDLK_DELETE;
}

}  // namespace

KeyAction::Kind Keyboard::handle(const SDL_Event& event) {
    const bool dropText = dropText_;
    if (endsKeyPress(event)) {
        dropText_ = false;
    }
    if (event.type == SDL_KEYDOWN) {
        return keyDown(event.key);
    }
    if (event.type == SDL_TEXTINPUT && !dropText) {
        typed(event.text);
    }
    return KeyAction::Kind::none;
}

KeyAction::Kind Keyboard::keyDown(const SDL_KeyboardEvent& event) {
    const KeyAction action = keyAction(event.keysym);
    dropText_ = action.kind != KeyAction::Kind::none && typesText(event.keysym.sym);
    switch (action.kind) {
        case KeyAction::Kind::none:
            return KeyAction::Kind::none;
        case KeyAction::Kind::character:
            arrivals_.key(action.value);
            return KeyAction::Kind::none;
        case KeyAction::Kind::scan:
            live::typeScan(arrivals_, arrows_, action.value);
            return KeyAction::Kind::none;
        case KeyAction::Kind::ctrlBreak:
            arrivals_.ctrlBreak();
            return KeyAction::Kind::none;
        default:
            // A held hotkey acts once, not at the repeat rate.
            return event.repeat != 0 ? KeyAction::Kind::none : action.kind;
    }
}

void Keyboard::typed(const SDL_TextInputEvent& event) {
    for (const std::uint8_t code : live::typedCodes(event.text)) {
        arrivals_.key(code);
    }
}

}  // namespace frondel::window
