#pragma once
// Fixed-width, zero-terminated text fields of the records. Reading never runs past
// the field: a field without its terminator is cut at its width. Qt-free.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The text of a fixed field, up to its first zero byte, without copying it.
template <std::size_t N> std::string_view textView(const char (&field)[N])
{
    const void* end = std::memchr(field, 0, N);
    return std::string_view(field, end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : N);
}

template <std::size_t N> std::string getText(const char (&field)[N])
{
    return std::string(textView(field));
}

// Stores at most N - 1 bytes and zero-fills the rest of the field.
template <std::size_t N> void setText(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N - 1);
}

std::string trimBlanks(const std::string& text);
bool isBlank(const std::string& text);
