#pragma once

// A pack that can be taken off sale without leaving the shop's data: its views follow
// whether it is on sale.
class IActivatablePack {
public:
    virtual ~IActivatablePack() = default;
    virtual bool IsActive() const = 0;

protected:
    IActivatablePack() = default;
    IActivatablePack(const IActivatablePack&) = default;
    IActivatablePack& operator=(const IActivatablePack&) = default;
};
