#pragma once

// What a pooled grid list needs from its row component: to be told which line of the
// data it now shows.
class IScrollComponent {
public:
    virtual ~IScrollComponent() = default;
    virtual void SetIndex(int index) = 0;
};
