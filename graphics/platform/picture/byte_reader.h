// Little-endian fields read from untrusted bytes: every read is checked against the
// end, and a read past it gives 0 and marks the reader as failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gravo::platform {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t at = 0)
        : bytes_(bytes), at_(at) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return at_; }
    std::size_t remaining() const { return at_ <= bytes_.size() ? bytes_.size() - at_ : 0; }
    void seek(std::size_t at) {
        at_ = at;
        if (at_ > bytes_.size()) ok_ = false;
    }
    void skip(std::size_t n) {
        if (n > remaining()) {
            ok_ = false;
            at_ = bytes_.size();
        } else {
            at_ += n;
        }
    }

    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // The next n bytes, or an empty span (and failure) when fewer remain.
    std::span<const std::uint8_t> bytes(std::size_t n) {
        if (n > remaining()) {
            ok_ = false;
            at_ = bytes_.size();
            return {};
        }
        const auto out = bytes_.subspan(at_, n);
        at_ += n;
        return out;
    }

private:
    std::uint64_t take(std::size_t n) {
        if (n > remaining()) {
            ok_ = false;
            at_ = bytes_.size();
            return 0;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
        at_ += n;
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
    bool ok_ = true;
};

}  // namespace gravo::platform
