#pragma once

#include <cstdio>
#include <string_view>

// Whether the prompt loop keeps every promise over `input`; else says on `report` which it broke
// and how.
[[nodiscard]] bool dialogue_holds(std::string_view input, std::FILE* report);
