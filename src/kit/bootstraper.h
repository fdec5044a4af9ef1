#pragma once
// Start-up of the kit's services. Call once at application start, after the world is current
// and before the first scene loads (main does; the test fixtures do for every fresh world).
namespace Velmora::Brackfield {

class Bootstraper {
public:
    static void Initialize();
};

}  // namespace Velmora::Brackfield
