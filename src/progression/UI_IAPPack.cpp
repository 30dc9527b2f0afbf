/*
 * Takes the pack code from the shown pack, which must outlive the view.
 */
#include "progression/UI_IAPPack.hpp"

#include "progression/IAPSystem_Pack.hpp"

std::string UI_IAPPack::PackCode() const {
    return pack->Code();
}
