// Runs console code in this process with its input taken from a string and
// its output collected, through descriptors that are no terminal.
#pragma once

#include <functional>
#include <string>

std::string conIngresso(const std::string& ingresso, const std::function<void()>& azione);
