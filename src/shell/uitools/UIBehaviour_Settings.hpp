#pragma once

#include "engine/Math.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <functional>
#include <string>
#include <string_view>

class BoolVariable;
namespace engine::ui {
class Label;
class RectTransform;
class Toggle;
} // namespace engine::ui

// A settings panel: music and sound switches whose handles slide to their side, the
// app's version, and the ways to the maker's contact and privacy-policy pages. Every
// part is optional, so a screen with switches of its own may use only the pages.
class UIBehaviour_Settings : public UIBehaviour_Component {
public:
    struct Switch {
        engine::ui::RectTransform* handle = nullptr;
        engine::ui::Toggle* toggle = nullptr;
        BoolVariable* variable = nullptr;
    };
    struct Parts {
        Switch music{};
        Switch sound{};
        engine::ui::Label* applicationVersion = nullptr;
        std::string version{};
        // The system browser; it opens only http and https addresses.
        std::function<bool(std::string_view url)> openUrl{};
        std::string contactPageUrl{};
        std::string privacyPolicyUrl{};
    };
    static constexpr engine::Vector2 kHandleOn{5, 0};
    static constexpr engine::Vector2 kHandleOff{-120, 0};

    explicit UIBehaviour_Settings(Parts parts) : _parts(std::move(parts)) {}

    void Activated() override;
    void Deactivated() override;

    void ChangeMusic(bool on) { Change(_parts.music, on); }
    void ChangeSound(bool on) { Change(_parts.sound, on); }
    void SupportClick() const { Open(_parts.contactPageUrl); }
    void PrivacyPolicyClick() const { Open(_parts.privacyPolicyUrl); }
    // The desktop keeps no data of the player beyond this machine to manage.
    void ManageMyData() const {}

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    static void Change(const Switch& control, bool on);
    void Open(const std::string& url) const;

    Parts _parts;
};
