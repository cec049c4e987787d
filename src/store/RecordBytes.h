#pragma once
// Whole records to and from bytes. A short tail is zero-filled, never over-read. Qt-free.
#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

template <class R> std::string bytesOf(const R& record)
{
    static_assert(std::is_trivially_copyable_v<R>);
    return std::string(reinterpret_cast<const char*>(&record), sizeof(R));
}

// The record at `offset` of `data`; bytes past the end of `data` read as zero.
template <class R> R recordAt(const std::string& data, std::size_t offset)
{
    static_assert(std::is_trivially_copyable_v<R>);
    R r;
    std::memset(&r, 0, sizeof r);
    if (offset < data.size())
        std::memcpy(&r, data.data() + offset, std::min(sizeof r, data.size() - offset));
    return r;
}

// Every whole record of `data`, in order; a partial last record is dropped.
template <class R> std::vector<R> wholeRecords(const std::string& data)
{
    std::vector<R> out(data.size() / sizeof(R));
    if (!out.empty())
        std::memcpy(out.data(), data.data(), out.size() * sizeof(R));
    return out;
}

template <class R> std::string bytesOfAll(const std::vector<R>& records)
{
    return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(R));
}

template <class R> R zeroRecord()
{
    R r;
    std::memset(&r, 0, sizeof r);
    return r;
}
