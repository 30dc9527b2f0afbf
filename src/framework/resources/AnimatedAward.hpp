#pragma once

#include <optional>
#include <string>

class Resource;

// The one way a reward shown by an animation reaches its balance. The animation only
// tells how far it has got: each step writes the balance absolutely as the start plus the
// share reached (halves of a unit to the even neighbour), so a repeated step never adds
// twice, and completing writes exactly start + amount before the source is reported,
// once, whatever the animation reported last. The start is the balance when the first
// step or the completion comes, so an award that waited behind another counts on from
// where that one ended.
class AnimatedAward {
public:
    AnimatedAward(Resource& resource, int amount, std::string source);

    // The balance a reward of `amount` from `start` has reached at `progress` (0..1, NaN
    // as 0); it stops at the largest balance.
    static int AnimatedBalance(int start, int amount, float progress);

    void Step(float progress);
    // Later calls, and steps after it, do nothing.
    void Complete();

    bool Completed() const { return _completed; }
    int Amount() const { return _amount; }

private:
    int Start();

    Resource& _resource;
    int _amount;
    std::string _source;
    std::optional<int> _start;
    bool _completed = false;
};
