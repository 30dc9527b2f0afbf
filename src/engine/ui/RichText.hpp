#pragma once

#include "engine/render/DrawList.hpp"

#include <string_view>
#include <vector>

namespace engine::ui {

// The markup labels understand: <color=#RRGGBB> or <color=#RRGGBBAA> … </color>,
// <b> … </b>, <size=N> … </size>, <br> and "\n" line breaks, and inline pictures
// <sprite name=X> (or name="X") and <sprite=N> (kept as the number's text), and links
// <link="ID"> … </link> (or link=ID), whose runs carry the id. Tags nest;
// anything that is not a well-formed tag stays as text.
class RichText {
public:
    // Styled runs of `markup`; `base` gives the style outside any tag. Neighbouring
    // text of one style forms one run.
    static std::vector<render::TextRun> Parse(std::string_view markup, const render::TextRun& base);
    // The runs of plain text: one run, no tags read.
    static std::vector<render::TextRun> Plain(std::string_view text, const render::TextRun& base);
};

} // namespace engine::ui
