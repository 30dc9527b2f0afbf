#pragma once

#include "engine/Component.hpp"

// A row of a recycling list: the list tells it which entry of its data it stands for.
// The index is not bounded by the list; a row kind decides what it shows for an index
// outside its data.
class ScrollElementBase : public engine::Component {
public:
    int Index() const { return _index; }
    virtual void SetIndex(int index) { _index = index; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    int _index = 0;
};
