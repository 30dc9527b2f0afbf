/*
 * Builds the settings popup and the language picker, and the header button that opens the
 * settings. The popups are opened by activating their states in the menu screens' assets, so a
 * button needs no reference to the popup it opens, and both close through the UI system's back
 * action. Controls are bound to objects owned by the game root: the switches to the players'
 * variables, the links to the device, the language buttons to the localization system. Handlers
 * keep references to these, so they must outlive the popups.
 */
#include "app/SettingsView.hpp"

#include "ads/ui/UI_RemoveAdsHandler.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupViews.hpp"
#include "app/ScreenParts.hpp"
#include "app/UiParts.hpp"
#include "engine/BuildInfo.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/localization/LocalizationFormatter.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/services/ServicesSettings.hpp"
#include "platform/DeviceInfo.hpp"
#include "shell/LanguageSelectButton.hpp"
#include "shell/LanguageSelectPopup.hpp"
#include "shell/SelectLanguageButton.hpp"
#include "shell/SettingsController.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/uitools/TextLinkOpener.hpp"
#include "shell/uitools/UIBehaviour_Settings.hpp"
#include "shell/widgets/SwitchToggle.hpp"

#include <string>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::UI::LanguageSelectButton;
using Kestrion::Tallyworks::UI::LanguageSelectPopup;
using Kestrion::Utils::SwitchToggle;
using Kestrion::Utils::SwitchToggleSettings;
namespace ui = engine::ui;

// Over the menu, the game screen and the queued popups; under the generic popup.
constexpr int kSettingsSortingOrder = 15;
// One above the settings popup, since the picker is opened from it and has to cover it.
constexpr int kLanguageSortingOrder = 16;

constexpr engine::Vector2 kSettingsPanelSize{600, 760};
constexpr TextSlot kTitle{46, 70, 64};
// A row's name on the left, its control on the right.
constexpr float kFirstRowFromTop = 175;
// From the first row at 175 this puts the three switches at 175, 275 and 375, the language at 475
// and the remove-ads row at 575.
constexpr float kRowStep = 100;
constexpr float kRowNameInset = 40;
constexpr engine::Vector2 kRowNameSize{260, 60};
constexpr float kRowFontSize = 32;
constexpr engine::Vector2 kControlSize{230, 68};
// A control is 230 wide, so it spans 20 to 250 units right of the middle. The name runs from 40 to
// 300 units from the panel's left edge, which is the middle of a 600 wide panel, so 20 units stay
// between the two.
constexpr float kControlCentreFromMiddle = 135;
constexpr TextSlot kPageLinks{28, 648, 44};
constexpr engine::Color kLinkColor{0.55f, 0.78f, 1, 1};
constexpr TextSlot kVersion{22, 710, 32};

// The switch: a dark pill with the chosen half lit.
constexpr engine::Color kSwitchTrack{24 / 255.0f, 29 / 255.0f, 56 / 255.0f, 1};
constexpr engine::Color kSwitchOff{110 / 255.0f, 118 / 255.0f, 160 / 255.0f, 1};
constexpr engine::Color kVersionColor{150 / 255.0f, 158 / 255.0f, 200 / 255.0f, 1};
constexpr float kHighlightInset = 5;

// The picker: two columns of languages.
constexpr engine::Vector2 kLanguagePanelSize{600, 790};
constexpr engine::Vector2 kLanguageButtonSize{250, 82};
// Buttons 250 wide centred 136 units either side of the middle leave a gap of 2 * (136 - 125) = 22
// between the columns, and 300 - 261 = 39 to the panel's edges.
constexpr float kLanguageColumnOffset = 136;
constexpr float kFirstLanguageFromTop = 175;
constexpr float kLanguageStep = 100;

// The settings button of a header.
constexpr float kSettingsButtonEdge = 52;
// What is left of the span once the button is taken off becomes the gap at the header's right end,
// so a change of the span moves the button with it.
constexpr float kSettingsButtonInset = kSettingsButtonSpan - kSettingsButtonEdge;
constexpr float kSettingsGlyphSize = 32;

// A rect of `size` whose centre sits `fromMiddle` units right of its parent's middle and
// `fromTop` units below its top edge.
ui::RectTransform& PlaceRight(SceneObject& object, engine::Vector2 size, float fromMiddle, float fromTop) {
    // Centred sets the size and the anchors; the position is then written again to add the
    // sideways shift. The y is negative because it is measured upwards from the top edge.
    ui::RectTransform& rect = ui_parts::Centred(object, size, fromTop);
    rect.SetAnchoredPosition({fromMiddle, -fromTop});
    return rect;
}

// `key` names the object and also picks the translation, so it is moved from only at its last use.
void AddRowName(SceneObject& panel, GameRoot& root, std::string key, float fromTop) {
    ui::Label& name = ui_parts::AddLabelAt(panel, key + " Name", kRowFontSize, kRowNameSize, fromTop);
    name.SetAlignment(engine::render::TextAlign::Left);
    name.SetAutoSize(true);
    name.SetFontSizeRange(kRowFontSize / 2, kRowFontSize);
    // The label is moved over to the panel's top left corner with its pivot at the middle of its
    // own left edge. The inset is then where the text box begins, and names of different lengths
    // line up on the left.
    auto& rect = *ui::RectTransform::Of(name.Owner());
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({kRowNameInset, -fromTop});
    ui_parts::Localize(name, root.Localization(), std::move(key), TextCase::Capitalized);
}

// One switch bound to a player's setting; a flip is heard (or, switching the sound off,
// not) through the click sound.
void AddSwitch(SceneObject& panel, GameRoot& root, std::string name, BoolVariable& setting, float fromTop) {
    SceneObject& object = panel.CreateChild(name + " Switch");
    PlaceRight(object, kControlSize, kControlCentreFromMiddle, fromTop);
    auto& track = object.AddComponent<ui::Image>();
    // Half the height as radius, 34 units, rounds the ends into a full pill. The highlight below
    // uses 34 - 5 = 29, so that its curve runs parallel to the track's.
    track.SetSprite(ui_parts::RoundedRect(kControlSize.y / 2));
    track.SetColor(kSwitchTrack);
    auto& toggle = object.AddComponent<ui::Toggle>();

    // Created before the two labels so that it draws over the track but under the words.
    SceneObject& highlight = object.CreateChild("Highlight");
    auto& highlightRect = highlight.AddComponent<ui::RectTransform>();
    auto& highlightImage = highlight.AddComponent<ui::Image>();
    highlightImage.SetSprite(ui_parts::RoundedRect(kControlSize.y / 2 - kHighlightInset));
    highlightImage.SetColor(ui_parts::kGreen);
    // The highlight lies over part of the track and would otherwise take the press meant for the
    // toggle.
    highlightImage.SetRaycastTarget(false);

    // The anchors give each word one half of the switch, "On" the left and "Off" the right,
    // matching `leftText` and `rightText` below.
    ui::Label& on = ui_parts::AddLabel(object, "On", kRowFontSize * 0.8f, {0, 0}, {0.5f, 1});
    ui::Label& off = ui_parts::AddLabel(object, "Off", kRowFontSize * 0.8f, {0.5f, 0}, {1, 1});
    for (ui::Label* label : {&on, &off}) {
        label->SetBold(true);
        label->SetAutoSize(true);
        // Long translations may shrink from 25.6 down to about 10.7 units to stay within their
        // half.
        label->SetFontSizeRange(kRowFontSize / 3, kRowFontSize * 0.8f);
    }
    ui_parts::Localize(on, root.Localization(), "switch_on", TextCase::UPPERCASE);
    ui_parts::Localize(off, root.Localization(), "switch_off", TextCase::UPPERCASE);

    SwitchToggleSettings settings;
    settings.toggle = &toggle;
    settings.leftText = &on;
    settings.rightText = &off;
    settings.disabledColor = kSwitchOff;
    settings.leftActiveColor = engine::Color::White();
    settings.rightActiveColor = engine::Color::White();
    // The highlight has been given no anchors or size so far; the toggle component gets its rect
    // together with the offsets that keep it 5 units inside on every side.
    settings.activeStateTransform = &highlightRect;
    settings.activeStateOffsetMin = {kHighlightInset, kHighlightInset};
    settings.activeStateOffsetMax = {-kHighlightInset, -kHighlightInset};
    settings.uiSystem = root.Ui();
    settings.updateVisualsForState = &root.MenuScreens().settingsPopup;
    // Kept by address: the variable must live as long as the switch, which a reference to a
    // temporary would not.
    settings.connectedVariable = &setting;
    // The sound is looked up once, here, and may be null, in which case a flip stays silent.
    AudioData* click = root.MenuScreens().ButtonClickSound();
    settings.onClick = [click] {
        if (click != nullptr) {
            click->Play();
        }
    };
    object.AddComponent<SwitchToggle>(std::move(settings));
}

void AddLanguageButton(SceneObject& panel, GameRoot& root, float fromTop) {
    SceneObject& object = panel.CreateChild("Language Button");
    PlaceRight(object, kControlSize, kControlCentreFromMiddle, fromTop);
    ui_parts::ButtonParts button = ui_parts::MakeButton(object, kControlSize, ui_parts::kBlue);
    if (LocalizationSystem* localization = root.Localization()) {
        object.AddComponent<SelectLanguageButton>(*localization, root.Language(), button.caption,
                                                  TextCase::AsIs);
    }
    // Activating the state is enough to open the picker, so it does not matter that the picker's
    // objects are built after this button.
    UIStateBase& picker = root.MenuScreens().languagePopup;
    button.button.OnClick().Add([&picker] { picker.Activate(); });
    AddClickSound(button.button, root);
}

// The way to the store's remove-ads offer, while ads can still be bought away.
void AddRemoveAdsRow(SceneObject& panel, GameRoot& root, float fromTop) {
    // One object holds both the name and the button, so that the whole row can be shown or hidden
    // at once. It is stretched over the panel, which lets `fromTop` mean the same inside the row
    // as in the panel.
    SceneObject& row = panel.CreateChild("Remove Ads");
    ui_parts::Stretched(row);
    AddRowName(row, root, "remove_ads", fromTop);
    SceneObject& object = row.CreateChild("Store Button");
    PlaceRight(object, kControlSize, kControlCentreFromMiddle, fromTop);
    ui_parts::ButtonParts button = ui_parts::MakeButton(object, kControlSize, ui_parts::kGreen);
    ui_parts::Localize(button.caption, root.Localization(), "store", TextCase::UPPERCASE);
    UIStateBase& store = root.MenuScreens().store;
    button.button.OnClick().Add([&store] { store.Activate(); });
    AddClickSound(button.button, root);
    // The handler is a component of the panel, not of the row it is given as its container, so it
    // does not depend on the row being active. The pack is looked up in the shop at each call, and
    // a missing pack counts as inactive.
    panel.AddComponent<UI_RemoveAdsHandler>(UI_RemoveAdsHandler::Parts{
        .boughtNoAds = root.Ads().boughtNoAds,
        .noAdsActive = root.MenuScreens().showNoAdsIap,
        .removeAdsPackActive =
            [&shop = root.Shop()] { return shop.removeAdsPack != nullptr && shop.removeAdsPack->IsActive(); },
        .noAdsContainer = row});
}

// The maker's contact and privacy-policy pages, as two links in one line of text.
void AddPageLinks(SceneObject& panel, GameRoot& root) {
    ui::Label& links = AddPanelText(panel, "Page Links", kPageLinks);
    links.SetColor(kLinkColor);
    // The text itself takes the click, to find the link under it.
    links.SetRaycastTarget(true);
    // Keeps both links on the single line that the slot has room for.
    links.SetWordWrapping(false);
    ui_parts::Localize(links, root.Localization(), "settings_links");
    const std::string& pages = root.Popups().webPagesUrl;
    platform::DeviceInfo& device = root.Device();
    // The link handler below keeps a reference to this component. It belongs to the panel and the
    // text is a child of that panel, so the two are torn down together.
    auto& settings = panel.AddComponent<UIBehaviour_Settings>(UIBehaviour_Settings::Parts{
        .openUrl = [&device](std::string_view url) { return device.OpenUrl(url); },
        .contactPageUrl = JoinUrl(pages, "contact.html"),
        .privacyPolicyUrl = JoinUrl(pages, "privacy-policy.html")});
    auto& opener = links.Owner().AddComponent<TextLinkOpener>();
    // The ids have to match those of the links inside the "settings_links" text in every language;
    // a click on another id does nothing.
    opener.onLinkIntersected = [&settings](const std::string& id) {
        if (id == "support") {
            settings.SupportClick();
        } else if (id == "privacy") {
            settings.PrivacyPolicyClick();
        }
    };
}

void BuildSettingsPopup(engine::Scene& scene, GameRoot& root) {
    MenuScreensAssets& screens = root.MenuScreens();
    PopupFrame frame = AddPopupFrame(scene, "Settings Popup", kSettingsSortingOrder, kSettingsPanelSize);
    AddPanelTitle(frame.panel, kTitle, root, "settings");

    struct Row {
        const char* key;
        BoolVariable& setting;
    };
    // The order here is the order on screen, and `key` serves as translation key and object name
    // alike. Another entry would push the language and remove-ads rows down by 100 units, while
    // the page links and the version stay in their fixed slots.
    const Row rows[] = {
        {"sound", root.SoundSwitch()}, {"music", root.MusicSwitch()}, {"vibration", root.VibrationSwitch()}};
    float fromTop = kFirstRowFromTop;
    for (const Row& row : rows) {
        AddRowName(frame.panel, root, row.key, fromTop);
        AddSwitch(frame.panel, root, row.key, row.setting, fromTop);
        fromTop += kRowStep;
    }
    // After the loop `fromTop` already stands at the row below the last switch, so the language
    // goes there and remove-ads one step further.
    AddRowName(frame.panel, root, "language", fromTop);
    AddLanguageButton(frame.panel, root, fromTop);
    AddRemoveAdsRow(frame.panel, root, fromTop + kRowStep);
    AddPageLinks(frame.panel, root);

    ui::Label& version = AddPanelText(frame.panel, "Version", kVersion);
    version.SetColor(kVersionColor);
    UISystem* system = root.Ui();
    AddCloseCross(frame.panel, root, [system] { system->OnBack(); });

    // The translated "version" text is a pattern that takes the build's version. Without
    // localization the bare version is shown, so the popup can still be built.
    LocalizationSystem* localization = root.Localization();
    const std::string versionText =
        localization != nullptr
            ? LocalizationFormatter::Format(localization->Localize("version"), engine::build::kVersion)
            : std::string(engine::build::kVersion);
    frame.canvas.AddComponent<SettingsController>(PopupSettings(root, screens.settingsPopup),
                                                  SettingsControllerSettings{.applicationVersion = &version,
                                                                             .version = versionText,
                                                                             .openCheatMenuButton = nullptr});
}

void BuildLanguagePicker(engine::Scene& scene, GameRoot& root) {
    LocalizationSystem* localization = root.Localization();
    // The list of languages comes from the localization system, so without one there is nothing to
    // pick and no popup is made.
    if (localization == nullptr) {
        return;
    }
    MenuScreensAssets& screens = root.MenuScreens();
    PopupFrame frame = AddPopupFrame(scene, "Language Popup", kLanguageSortingOrder, kLanguagePanelSize);
    ui::Label& title = AddPanelTitle(frame.panel, kTitle);
    ui_parts::Localize(title, localization, "language", TextCase::UPPERCASE);

    std::vector<LanguageSelectButton*> buttons;
    int index = 0;
    for (const SupportedLanguage& language : localization->SupportedLanguages()) {
        const float column = index % 2 == 0 ? -kLanguageColumnOffset : kLanguageColumnOffset;
        // Fills the grid row by row: index 0 goes left at 175, index 1 right at 175, index 3 right
        // at 275. The division has to stay in integers, or the right column would sit half a step
        // lower. Twelve languages fit the panel; a thirteenth would be centred at 775 and reach
        // 816, past the panel's height of 790.
        const float fromTop = kFirstLanguageFromTop + static_cast<float>(index / 2) * kLanguageStep;
        SceneObject& object = frame.panel.CreateChild(std::string(LanguageName(language.language)));
        PlaceRight(object, kLanguageButtonSize, column, fromTop);
        ui_parts::ButtonParts button = ui_parts::MakeButton(object, kLanguageButtonSize, ui_parts::kQuiet);
        // The popup needs the whole list, so the buttons are gathered as pointers and handed over
        // after the loop. The objects own the components; the vector does not.
        buttons.push_back(&object.AddComponent<LanguageSelectButton>(
            LanguageSelectButton::Parts{.button = button.button,
                                        .text = button.caption,
                                        .selectedColor = ui_parts::kGold,
                                        .defaultColor = engine::Color::White(),
                                        .localizationSystem = *localization,
                                        .textCase = TextCase::AsIs},
            language.language));
        AddClickSound(button.button, root);
        ++index;
    }
    UISystem* system = root.Ui();
    AddCloseCross(frame.panel, root, [system] { system->OnBack(); });
    // Added last, once the list is complete, because the vector is moved into the popup.
    frame.canvas.AddComponent<LanguageSelectPopup>(PopupSettings(root, screens.languagePopup),
                                                   root.Language(), std::move(buttons));
}

} // namespace

void BuildSettingsPopups(engine::Scene& scene, GameRoot& root) {
    BuildSettingsPopup(scene, root);
    BuildLanguagePicker(scene, root);
}

void AddSettingsButton(SceneObject& header, float headerHeight, GameRoot& root) {
    ui_parts::ButtonParts settings =
        ui_parts::AddButton(header, "Settings Button", {kSettingsButtonEdge, kSettingsButtonEdge},
                            headerHeight / 2, ui_parts::kQuiet);
    // Anchored to the header's top right corner, so x counts leftwards as a negative. With the
    // centre at the inset plus half the edge, the button's left side ends up exactly
    // `kSettingsButtonSpan` units from the header's right end.
    auto& rect = *ui::RectTransform::Of(settings.object);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({-(kSettingsButtonInset + kSettingsButtonEdge / 2), -headerHeight / 2});
    settings.caption.SetText("\u2699");
    // Equal bounds keep the glyph at 32 units instead of letting it scale with the button.
    settings.caption.SetFontSizeRange(kSettingsGlyphSize, kSettingsGlyphSize);
    UIStateBase& popup = root.MenuScreens().settingsPopup;
    settings.button.OnClick().Add([&popup] { popup.Activate(); });
    AddClickSound(settings.button, root);
}

} // namespace app
