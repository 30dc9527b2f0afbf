#pragma once

#include <string>

class Resource;

// The one way a reward shown by an animation reaches its balance. The animation only
// tells how far it has got: each step moves the balance by what the share reached (halves
// of a unit to the even neighbour) adds beyond what this award has already added, so a
// repeated step never adds twice, and completing adds the rest, so the award has then
// added exactly its amount, whatever the animation reported last; only then is the source
// reported, once. Awards that play at the same time on one balance, and spends meanwhile,
// all keep their effect.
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
    // Until this award has added `reached` in all (the balance stays within 0 and the
    // largest int).
    void MoveTo(int reached);

    Resource& _resource;
    int _amount;
    std::string _source;
    int _added = 0;
    bool _completed = false;
};
