#pragma once
// Draws the desktop simulator's cards: a dimmed screen with one card on top of every other
// canvas, its title and text, and the buttons that apply to it (close; or grant and decline
// with the countdown). It follows the installed simulator's state every frame and forwards the
// buttons to it, so the cards work the same whether a person clicks or a test presses.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace engine {

class DesktopNativeHost;

class DesktopAdsCardView final : public Component {
public:
    static constexpr const char* kObjectName = "Desktop Ads Card";
    static constexpr int kSortingOrder = 30000;

    // The view of the current world, created (surviving scene loads) when missing.
    static DesktopAdsCardView& Ensure();

    void Awake() override;
    void Update() override;
    // Matches the widgets to the card on screen.
    void Sync();

    Ref<GameObject> screen;  // the dimmed full-screen layer holding the card
    Ref<Text> title;
    Ref<Text> body;
    Ref<Button> closeButton;
    Ref<Button> grantButton;
    Ref<Button> declineButton;

private:
    static DesktopNativeHost* Host();
};

}  // namespace engine
