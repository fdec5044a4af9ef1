#pragma once
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // Ends the host's loop after the current frame.
    static void Quit();
    static bool isPlaying();
    // "headless", "desktop" or "android".
    static const std::string& platform();
    static void SetPlatform(std::string name);

    // Whether the window has the keyboard focus (headless: always). The host sets it; the game
    // reads it or listens: a listener runs with the new state each time it changes, until it is
    // removed by the id AddFocusListener gave.
    static bool focused();
    static void SetFocused(bool focused);
    static int AddFocusListener(std::function<void(bool)> listener);
    static void RemoveFocusListener(int id);

    // Touch-only play (a phone, or --touch on the desktop): the keyboard and the mouse are not
    // the game's. The input system drops their events but turns the mouse's left button and its
    // drags into one finger; the window hides the cursor and never locks it. Off by default.
    static bool touchOnly();
    static void set_touchOnly(bool touchOnly);
};

}  // namespace engine
