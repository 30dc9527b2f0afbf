#pragma once

#include "framework/serializers/CustomSerializer.hpp"

#include <string>
#include <vector>

// Lists as comma-terminated elements: [1, 2, 3] is "1,2,3,", an empty list "". Empty pieces
// are dropped on reading, so "5,,-1" is [5, -1] and empty strings do not survive a round trip.

// Elements in decimal; "[" and "]" are ignored on reading ("[5,-1]" is [5, -1]) and an
// unreadable element reads as 0.
class CustomSerializer_IntArray : public CustomSerializer<std::vector<int>> {
public:
    std::string Serialize(const std::vector<int>& value) const override;
    std::optional<std::vector<int>> TryDeserialize(std::string_view text) const override;
    std::vector<int> Deserialize(std::string_view text) const override;
};

// A comma inside an element is written as "###": ["a", "b,c"] is "a,b###c,".
class CustomSerializer_StringArray : public CustomSerializer<std::vector<std::string>> {
public:
    std::string Serialize(const std::vector<std::string>& value) const override;
    std::optional<std::vector<std::string>> TryDeserialize(std::string_view text) const override;
};

// Elements as they are, with no escaping: a comma inside an element splits it on reading.
class CustomSerializer_ListString : public CustomSerializer<std::vector<std::string>> {
public:
    std::string Serialize(const std::vector<std::string>& value) const override;
    std::optional<std::vector<std::string>> TryDeserialize(std::string_view text) const override;
};
