// For the window's tests: keys pressed into its SDL event queue, and waiting for what its thread
// does in its own time.
#pragma once
#include <SDL.h>

#include <chrono>
#include <thread>

template <typename Done>
bool eventually(Done done) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

inline void press(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}
