#pragma once

#include "shell/StorePackView.hpp"

#include <string>

class IAPSystem_Pack;

// A pack's view: the widgets below it (price, name, amount, buy button) show and sell
// the pack they find here.
class UI_IAPPack : public Kestrion::Tallyworks::UI::StorePackView {
public:
    explicit UI_IAPPack(IAPSystem_Pack& shown) : pack(&shown) {}

    IAPSystem_Pack& Pack() const { return *pack; }
    std::string PackCode() const override;
    void SetIndex(int /*index*/) override {}

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    IAPSystem_Pack* pack;
};
