/*
 * Flattens the collected canvas layers into one draw list, in the order of their nodes. Clip nodes
 * become push and pop commands, while an element yields its graphics, each followed by what its
 * effects add, and then its particles. One context is reused throughout: scale changes per layer,
 * placement and alpha per element.
 */
#include "engine/ui/UIRenderer.hpp"

#include "engine/Screen.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/GraphicEffect.hpp"
#include "engine/ui/Mask.hpp"

namespace engine::ui {

void UIRenderer::Build(render::DrawList& list) {
    list.Clear();
    CanvasWalker::Collect(_engine, _layers);
    GraphicContext context;
    context.screenHeight = static_cast<float>(Screen::Height());
    context.measurer = &Measurer();
    for (const CanvasLayer& layer : _layers) {
        context.scaleFactor = layer.scaleFactor;
        for (const CanvasNode& node : layer.nodes) {
            if (node.kind != CanvasNode::Kind::Element) {
                render::DrawCommand clip;
                clip.kind = node.kind == CanvasNode::Kind::PushClip ? render::DrawCommand::Kind::PushClip
                                                                    : render::DrawCommand::Kind::PopClip;
                if (node.kind == CanvasNode::Kind::PushClip) {
                    // Canvas y points up, so the clip's screen corner comes from its minimum x and
                    // maximum y. A pop needs no rect.
                    const Vector2 topLeft = context.ToScreen({node.clip.XMin(), node.clip.YMax()});
                    clip.rect = {topLeft.x, topLeft.y, node.clip.width * layer.scaleFactor,
                                 node.clip.height * layer.scaleFactor};
                }
                list.Add(std::move(clip));
                continue;
            }
            const RectTransform::Parts& parts = node.rect->GetParts();
            // Skipping here drops the element's particles as well as its graphics. Clips are nodes
            // of their own and stay in the list.
            if (node.alpha <= 0 ||
                (parts.mask != nullptr && parts.mask->Enabled() && !parts.mask->ShowMaskGraphic())) {
                continue;
            }
            context.placement = node.placement;
            context.alpha = node.alpha;
            for (const Graphic* graphic : parts.graphics) {
                render::DrawCommand command;
                if (!graphic->IsActiveAndEnabled() || !graphic->BuildCommand(context, command)) {
                    continue;
                }
                // Every enabled effect modifies the command before it is added, so later effects
                // build on earlier ones and DrawAfter receives the final result.
                for (const GraphicEffect* effect : parts.effects) {
                    if (effect->IsActiveAndEnabled()) {
                        effect->Modify(command);
                    }
                }
                if (parts.effects.empty()) {
                    list.Add(std::move(command));
                    continue;
                }
                // Copied rather than moved, because the effects below still read the command.
                list.Add(command);
                for (const GraphicEffect* effect : parts.effects) {
                    if (effect->IsActiveAndEnabled()) {
                        effect->DrawAfter(command, list);
                    }
                }
            }
            // Particles fly over the element that emits them.
            for (const fx::ParticleEmitter* emitter : parts.emitters) {
                if (emitter->IsActiveAndEnabled()) {
                    emitter->AppendTo(list, layer.scaleFactor, context.screenHeight);
                }
            }
        }
    }
}

} // namespace engine::ui
