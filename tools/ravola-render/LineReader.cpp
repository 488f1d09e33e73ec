/*
 * Reads input a chunk at a time and hands out lines. A line that ends inside one read is returned
 * as a view into the chunk; a line that spans reads is gathered in pending_. Once such a line
 * outgrows the head limit, becomeLong keeps only a head, cut at a character boundary. From then on
 * passRest decodes each further piece into scratch_ only to count its UTF-16 units, check it, and
 * note its last non-blank unit. finishPending turns what was gathered into a Line and resets that
 * state for the next line.
 */
#include "LineReader.h"

#include "ChatComposer.h"
#include "Utf8.h"

#include <algorithm>
#include <cstring>

LineReader::LineReader(std::streambuf& in, Options options)
    : in_(in), options_(options), chunk_(std::size_t{1} << 16) {}

bool LineReader::fill() {
    if (ended_) {
        return false;
    }
    // Only what is already buffered is taken, so a line that is complete is handed out without
    // waiting for more input; only with nothing buffered does sgetc wait for the writer.
    std::streamsize ready = in_.in_avail();
    if (ready <= 0) {
        // Nothing buffered: this read may wait for the writer.
        if (std::streambuf::traits_type::eq_int_type(in_.sgetc(),
                                                     std::streambuf::traits_type::eof())) {
            ended_ = true;
            return false;
        }
        // After sgetc a character is known to be there, so at least 1 byte is read even when
        // in_avail still reports none.
        ready = std::max<std::streamsize>(in_.in_avail(), 1);
    }
    const std::streamsize got =
        in_.sgetn(chunk_.data(), std::min(ready, static_cast<std::streamsize>(chunk_.size())));
    position_ = 0;
    end_ = static_cast<std::size_t>(std::max<std::streamsize>(got, 0));
    if (end_ == 0) {
        ended_ = true;
        return false;
    }
    return true;
}

bool LineReader::next(Line& line) {
    while (true) {
        // At the end of the input a last line without its LF is still returned.
        if (position_ == end_ && !fill()) {
            if (!pendingLine_) {
                return false;
            }
            line = finishPending();
            return true;
        }
        const char* begin = chunk_.data() + position_;
        const std::size_t available = end_ - position_;
        const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', available));
        const std::size_t length =
            newline != nullptr ? static_cast<std::size_t>(newline - begin) : available;
        if (newline != nullptr && !pendingLine_) {
            // The whole line is in this read: no copy.
            std::string_view bytes(begin, length);
            if (!bytes.empty() && bytes.back() == '\r') {
                bytes.remove_suffix(1);
            }
            position_ += length + 1;
            line = Line{bytes};
            return true;
        }
        if (!pendingLine_) {
            pending_.clear(); // the previous line's bytes are done with
            pendingLine_ = true;
        }
        // Without a newline the rest of the chunk belongs to the line; position_ then reaches end_
        // and the next pass of the loop refills.
        add(std::string_view(begin, length));
        position_ += length;
        if (newline != nullptr) {
            ++position_;
            line = finishPending();
            return true;
        }
    }
}

void LineReader::add(std::string_view bytes) {
    if (long_) {
        passRest(bytes);
        return;
    }
    pending_.append(bytes);
    // Example: with headBytes 8192 and a 65536-byte chunk, a line turns long once more than 73728
    // bytes are pending, which bounds pending_.
    if (!options_.whole && pending_.size() > options_.headBytes + chunk_.size()) {
        becomeLong();
    }
}

void LineReader::becomeLong() {
    if (options_.trimmed) {
        // The line goes on: only its start is trimmed yet.
        const std::string_view kept = ChatComposer::trimmed(std::string_view(pending_), false);
        // Removes the leading blank bytes, so the head starts after them.
        pending_.erase(0, pending_.size() - kept.size());
        if (pending_.size() <= options_.headBytes) {
            return; // all but a short head was blank
        }
    }
    const std::size_t cut =
        Utf8::characterBoundary(std::string_view(pending_).substr(0, options_.headBytes));
    long_ = true;
    const std::string rest = pending_.substr(cut);
    pending_.resize(cut);
    passRest(rest);
}

void LineReader::passRest(std::string_view bytes) {
    if (!restValid_) {
        return; // the line is rejected anyway; its end is all that matters
    }
    std::string_view piece = bytes;
    std::string joined;
    // Bytes of a character cut off at the end of the previous read are joined in front, so that it
    // decodes whole.
    if (!partial_.empty()) {
        joined = partial_ + std::string(bytes);
        piece = joined;
    }
    // The bytes after the cut, a character not yet complete, wait in partial_ for the next piece.
    const std::size_t cut = Utf8::characterBoundary(piece);
    scratch_.resize(cut);
    const char16_t* end = Utf8::decodeTo(piece.substr(0, cut), scratch_.data());
    partial_ = std::string(piece.substr(cut));
    if (end == nullptr) {
        restValid_ = false;
        return;
    }
    const auto units = static_cast<std::size_t>(end - scratch_.data());
    // Where the line would end if it ended here, trimmed as ChatComposer trims.
    const std::u16string_view kept =
        ChatComposer::trimmed(std::u16string_view(scratch_.data(), units));
    // An all-blank piece leaves the last non-blank count unchanged; otherwise it becomes the units
    // before this piece plus those up to the piece's last non-blank unit.
    if (!kept.empty()) {
        restUnitsToLastNonBlank_ =
            restUnits_ + static_cast<std::size_t>(kept.data() + kept.size() - scratch_.data());
    }
    if (units > 0) {
        lastUnit_ = scratch_[units - 1];
    }
    restUnits_ += units;
}

LineReader::Line LineReader::finishPending() {
    Line line;
    if (long_) {
        if (!partial_.empty()) {
            restValid_ = false; // the line ends inside a character
        }
        line.bytes = pending_;
        line.restValid = restValid_;
        line.restUnits =
            options_.trimmed ? restUnitsToLastNonBlank_ : restUnits_ - (lastUnit_ == u'\r' ? 1 : 0);
    } else {
        line.bytes = pending_;
        if (!line.bytes.empty() && line.bytes.back() == '\r') {
            line.bytes.remove_suffix(1);
        }
    }
    // Ready for the next line; `pending_` keeps its bytes until then.
    pendingLine_ = false;
    long_ = false;
    partial_.clear();
    restUnits_ = 0;
    restUnitsToLastNonBlank_ = 0;
    lastUnit_ = 0;
    restValid_ = true;
    return line;
}
