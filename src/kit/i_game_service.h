#pragma once
// Marker of everything the service locator hands out.
namespace Velmora::Brackfield {

class IGameService {
public:
    virtual ~IGameService() = default;
};

}  // namespace Velmora::Brackfield
