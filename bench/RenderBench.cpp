/*
 * Times the software renderer on whole frames given to it as ready-made draw lists, with no
 * engine, scene or layout behind them. Small helpers make sprites, image commands and text
 * commands, and two builders place them at fixed coordinates to form a busy game screen and a
 * board of gradient blocks. Each benchmark keeps one renderer for all its iterations, so whatever
 * it caches carries over from frame to frame. Two of them render the same list each time, while
 * the third builds a new one outside the timed part.
 */
#include "engine/render/SoftwareRenderer.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using engine::Color;
using engine::Rect;
using engine::render::DrawCommand;
using engine::render::DrawList;
using engine::render::FillMethod;
using engine::render::Sprite;
using engine::render::SpritePtr;
using engine::render::TextRun;

// The top and bottom colours are set whatever the kind. The result is a shared pointer, so one
// sprite can serve many commands and lives as long as a command in a list still holds it.
SpritePtr MakeSprite(Sprite::Kind kind, float cornerRadius = 0.0f, float thickness = 0.0f) {
    auto sprite = std::make_shared<Sprite>();
    sprite->kind = kind;
    sprite->cornerRadius = cornerRadius;
    sprite->thickness = thickness;
    sprite->top = {0.35f, 0.45f, 0.9f, 1};
    sprite->bottom = {0.15f, 0.2f, 0.5f, 1};
    return sprite;
}

// The sprite may be null, as for the header bar. The command's kind and fill stay at their
// defaults, so a partly filled image has its fill set by the caller before it is added.
DrawCommand Image(Rect rect, Color color, SpritePtr sprite) {
    DrawCommand command;
    command.rect = rect;
    command.color = color;
    command.sprite = std::move(sprite);
    return command;
}

// Makes a text command with a single run. Colour and alignment are not set here and keep the
// command's defaults.
DrawCommand Label(Rect rect, std::string text, float size, bool bold = true) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.rect = rect;
    TextRun run;
    run.text = std::move(text);
    run.size = size;
    run.bold = bold;
    command.runs.push_back(std::move(run));
    return command;
}

// The game screen at its busiest: 7 × 5 blocks of six pieces each (shadow, body,
// gloss, selection ring, badge, value), a header, boosters and a progress bar: 250
// commands.
DrawList GameScreen(int score) {
    // The sprites are made anew on each call and shared within the list, so the 35 blocks use one
    // rounded, one gradient, one ring and one circle sprite between them.
    const SpritePtr rounded = MakeSprite(Sprite::Kind::RoundedRect, 28);
    const SpritePtr gradient = MakeSprite(Sprite::Kind::VerticalGradient);
    const SpritePtr ring = MakeSprite(Sprite::Kind::Ring, 0, 0.12f);
    const SpritePtr circle = MakeSprite(Sprite::Kind::Circle);
    DrawList list;
    list.Add(Image({0, 0, 1080, 1920}, Color::White(), gradient));
    list.Add(Image({0, 0, 1080, 260}, {0.1f, 0.12f, 0.2f, 0.9f}, nullptr));
    list.Add(Label({40, 40, 600, 90}, "Score " + std::to_string(score), 64));
    list.Add(Label({700, 40, 340, 90}, "Best 123456", 40, false));
    for (int b = 0; b < 3; ++b) {
        const Rect button{60.0f + 140.0f * static_cast<float>(b), 150, 100, 100};
        list.Add(Image(button, {1, 0.8f, 0.2f, 1}, circle));
        list.Add(Label(button, std::to_string(b + 1), 44));
    }
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Rect cell{60.0f + 196.0f * static_cast<float>(column),
                            420.0f + 196.0f * static_cast<float>(row), 176, 176};
            // The shift runs from 0 to 11, so the values are powers of two from 2 to 4096 and then
            // repeat: row 2, column 3 is cell 13, 13 % 12 = 1, and shows 4.
            const int value = 2 << ((row * 5 + column) % 12);
            list.Add(Image({cell.x + 6, cell.y + 10, cell.width, cell.height}, {0, 0, 0, 0.35f}, rounded));
            list.Add(Image(cell, {0.9f, 0.4f + 0.04f * static_cast<float>(row), 0.3f, 1}, rounded));
            list.Add(Image({cell.x + 12, cell.y + 12, cell.width - 24, 60}, {1, 1, 1, 0.25f}, gradient));
            // The ring is added for every block, with alpha 0 where it is not selected, so the
            // number of commands does not depend on the selection. Nine of the 35 blocks show it.
            list.Add(Image(cell, {1, 1, 1, (row + column) % 4 == 0 ? 1.0f : 0.0f}, ring));
            list.Add(Image({cell.x + 130, cell.y + 6, 40, 40}, {0.2f, 0.9f, 0.4f, 1}, circle));
            list.Add(Label(cell, std::to_string(value), 56));
        }
    }
    DrawCommand track = Image({60, 1820, 760, 40}, {0.2f, 0.2f, 0.3f, 1}, rounded);
    list.Add(track);
    // The bar is the same rect as its track, added after it and cut by the fill amount: 0.62 of
    // 760 is about 471 units.
    DrawCommand fill = Image({60, 1820, 760, 40}, {0.3f, 0.9f, 0.5f, 1}, rounded);
    fill.fill = FillMethod::Horizontal;
    fill.fillAmount = 0.62f;
    list.Add(fill);
    // The radial fill covers 0.4 of the circle, or 144 degrees.
    DrawCommand timer = Image({880, 1790, 100, 100}, {1, 1, 1, 1}, circle);
    timer.fill = FillMethod::Radial360;
    timer.fillAmount = 0.4f;
    list.Add(timer);
    list.Add(Label({60, 1760, 760, 50}, "Level 7", 36));
    for (int star = 0; star < 3; ++star) {
        list.Add(
            Image({880.0f - 60.0f * static_cast<float>(star), 1700, 44, 44}, {1, 0.85f, 0.1f, 1}, circle));
    }
    for (int booster = 0; booster < 5; ++booster) {
        const Rect button{90.0f + 190.0f * static_cast<float>(booster), 1560, 120, 120};
        list.Add(Image(button, {0.25f, 0.3f, 0.55f, 1}, circle));
        list.Add(Image(button, {1, 1, 1, 0.8f}, ring));
        list.Add(Label(button, 'x' + std::to_string(booster + 1), 40));
        list.Add(Image({button.x + 80, button.y, 40, 40}, {0.95f, 0.3f, 0.3f, 1}, circle));
    }
    for (int gem = 0; gem < 3; ++gem) {
        list.Add(Image({700.0f + 50.0f * static_cast<float>(gem), 150, 40, 40}, {0.4f, 0.8f, 1, 1}, rounded));
    }
    return list;
}

// The board as the game draws it: a rounded backdrop and 7 × 5 rounded blocks, each
// shaded by a vertical gradient in one of six colours, with its value on top.
DrawList GradientBoard() {
    const SpritePtr backdrop = MakeSprite(Sprite::Kind::RoundedRect, 28);
    const SpritePtr block = MakeSprite(Sprite::Kind::RoundedRect, 22);
    DrawList list;
    list.Add(Image({112, 170, 855, 1177}, {0.11f, 0.12f, 0.23f, 1}, backdrop));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            // The kind picks both the colour and the number, so blocks of equal value look alike.
            // Row 1, column 2 is cell 7, so kind 1: hue is 1/6, the upper green is 0.3 + 0.083 =
            // 0.383 and the label reads 2 << 1 = 4.
            const int kind = (row * 5 + column) % 6;
            const float hue = static_cast<float>(kind) / 6.0f;
            const Rect cell{135.0f + 165.0f * static_cast<float>(column),
                            197.5f + 165.0f * static_cast<float>(row), 150, 150};
            DrawCommand tile = Image(cell, Color::White(), block);
            tile.pixelsPerUnit = 1.5f;
            tile.gradient = engine::render::GradientDirection::Vertical;
            tile.gradientFrom = {0.9f, 0.3f + 0.5f * hue, 0.8f - 0.5f * hue, 1};
            tile.gradientTo = {0.95f, 0.5f + 0.4f * hue, 0.9f - 0.4f * hue, 1};
            list.Add(tile);
            list.Add(Label(cell, std::to_string(2 << kind), 56));
        }
    }
    return list;
}

// The list, 1 backdrop and 35 blocks of two commands each, is built once before the loop, so only
// Render is timed.
void BM_SoftwareFrameOfGradientBlocks(benchmark::State& state) {
    engine::render::SoftwareRenderer renderer;
    const DrawList list = GradientBoard();
    for (auto _ : state) {
        renderer.Render(list, Color::Black());
    }
}
BENCHMARK(BM_SoftwareFrameOfGradientBlocks)->Unit(benchmark::kMillisecond);

// A steady frame: every picture and text is cached after the first.
void BM_SoftwareFrameOf250Widgets(benchmark::State& state) {
    engine::render::SoftwareRenderer renderer;
    const DrawList list = GameScreen(4096);
    for (auto _ : state) {
        renderer.Render(list, Color::Black());
    }
    // Comes to 250: 10 for the background and header, 210 for the blocks, 4 for the progress bar,
    // timer and level, 3 stars, 20 for the boosters and 3 gems. Adding a widget to GameScreen
    // changes this number and makes timings hard to compare with earlier ones.
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_SoftwareFrameOf250Widgets)->Unit(benchmark::kMillisecond);

// The score changes every frame, so one label is laid out and rasterised anew each time.
void BM_SoftwareFrameWithChangingScore(benchmark::State& state) {
    engine::render::SoftwareRenderer renderer;
    int score = 0;
    for (auto _ : state) {
        // Building the list is kept out of the measurement. The score is raised before each use,
        // so the texts run "Score 1", "Score 2" and so on, and none repeats within a run.
        state.PauseTiming();
        const DrawList list = GameScreen(++score);
        state.ResumeTiming();
        renderer.Render(list, Color::Black());
    }
}
BENCHMARK(BM_SoftwareFrameWithChangingScore)->Unit(benchmark::kMillisecond);

} // namespace
