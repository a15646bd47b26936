/*
 * Compiles a part list into an instruction vector and runs it over UTF-8 input one code point at a
 * time. ProgramBuilder emits each part's expression shape, patching split targets once a body's
 * length is known, and closes with a match. ThreadAdder follows jumps, splits and saves from one
 * instruction and files each consuming instruction it reaches, with its own copy of the group
 * slots, into a ThreadList in priority order. PartMatcher::run moves every thread that accepts the
 * current code point into the next list; the first thread on match once the input is used up
 * decides the result and the slots exec turns into spans.
 */
#include "support/urlpattern/part_matcher.hpp"

#include <algorithm>

#include "support/text/ascii.hpp"
#include "support/text/utf8.hpp"

namespace lumi::urlpattern {
namespace {

using Op = PartMatcher::Op;
using Instruction = PartMatcher::Instruction;

// Emits the program of a part list. The shapes follow the expressions of
// https://urlpattern.spec.whatwg.org/#generate-a-regular-expression-and-name-list one for one,
// with the same greedy and lazy choices, so that the groups match what the expression gives.
class ProgramBuilder {
public:
    // Hands the program over; `groups()` stays valid.
    std::vector<Instruction> build(const PartList& parts) {
        // Parts are emitted back to back with nothing between them, and the closing match is
        // honoured by run only at the end of the input, so the program is anchored at both ends.
        for (const Part& part : parts) add_part(part);
        emit({Op::match});
        return std::move(code_);
    }

    // Each part that is not fixed text adds one group, unnamed ones and wildcards included, so
    // this is the number of such parts.
    std::size_t groups() const noexcept { return groups_; }

private:
    // The index the next emitted instruction will take; jump and split targets are such indices.
    std::uint32_t here() const { return static_cast<std::uint32_t>(code_.size()); }
    // Returning the index of the pushed instruction lets a split be emitted first and its targets
    // filled in once the body has been emitted.
    std::uint32_t emit(Instruction instruction) {
        code_.push_back(instruction);
        return here() - 1;
    }

    // One literal per decoded code point, so the matcher compares code points rather than bytes;
    // empty text emits nothing.
    void text(std::string_view utf8) {
        for (char32_t c : text::decode_utf8(utf8)) emit({Op::literal, c});
    }

    // "(?:X)?": try X first.
    template <class Body>
    void optional(Body body) {
        // Example: a split emitted at 5 gets x = 6, the body fills 6 and 7, and y becomes 8, the
        // first instruction after the body.
        std::uint32_t split = emit({Op::split});
        code_[split].x = here();
        body();
        code_[split].y = here();
    }
    // "(?:X)*": as many X as possible.
    template <class Body>
    void star(Body body) {
        std::uint32_t split = emit({Op::split});
        code_[split].x = here();
        body();
        // The jump returns to the split, which again prefers another pass over leaving, so the
        // loop is greedy; y is patched after the jump so that leaving skips it.
        emit({Op::jump, 0, split});
        code_[split].y = here();
    }
    // "(?:X)+".
    template <class Body>
    void plus(Body body) {
        std::uint32_t start = here();
        body();
        // The body comes first, so one pass is required; this split prefers x, back to the body's
        // start, over y, which is patched to the instruction after it.
        std::uint32_t split = emit({Op::split, 0, start});
        code_[split].y = here();
    }
    template <class Body>
    void quantified(Modifier modifier, Body body) {
        // With no modifier the body is emitted once, unwrapped.
        switch (modifier) {
            case Modifier::none:
                body();
                break;
            case Modifier::optional:
                optional(body);
                break;
            case Modifier::zero_or_more:
                star(body);
                break;
            case Modifier::one_or_more:
                plus(body);
                break;
        }
    }

    // "[^<delimiter>]+?": as few as possible, at least one.
    void segment_wildcard() {
        // The split after the required code point prefers x, the next instruction, over y, which
        // loops back for another, so the wildcard takes as few code points as the rest of the
        // program allows.
        std::uint32_t start = emit({Op::not_delimiter});
        std::uint32_t split = emit({Op::split});
        code_[split].x = here();
        code_[split].y = start;
    }
    void full_wildcard() {
        star([&] { emit({Op::any}); });
    }
    void wildcard(const Part& part) {
        if (part.type == PartType::segment_wildcard)
            segment_wildcard();
        else
            full_wildcard();
    }

    void add_part(const Part& part) {
        if (part.type == PartType::fixed_text) {
            quantified(part.modifier, [&] { text(part.value); });
            return;
        }
        // Each group owns two slots, start at 2n and end at 2n+1: the third group (groups_ = 2)
        // uses slots 4 and 5. The numbers follow part order, which is how exec reads them.
        const std::uint32_t open = static_cast<std::uint32_t>(2 * groups_);
        const std::uint32_t close = open + 1;
        ++groups_;
        const bool repeating =
            part.modifier == Modifier::zero_or_more || part.modifier == Modifier::one_or_more;
        if (part.prefix.empty() && part.suffix.empty()) {
            if (!repeating) {
                // "(<regexp>)<modifier>". An ECMAScript quantifier rejects an iteration that
                // matches the empty text, so "(.*)?" behaves as "(.+)?": the group is left
                // unset rather than set to "".
                const bool nonempty_wildcard =
                    part.modifier == Modifier::optional && part.type == PartType::full_wildcard;
                // The saves sit inside the quantifier, so when the optional branch is skipped
                // neither slot is written and exec reports the group unset.
                quantified(part.modifier, [&] {
                    emit({Op::save, 0, open});
                    // This extra any forces one code point before the greedy star, giving ".+".
                    if (nonempty_wildcard) emit({Op::any});
                    wildcard(part);
                    emit({Op::save, 0, close});
                });
            } else {
                // "((?:<regexp>)<modifier>)"
                emit({Op::save, 0, open});
                // The saves outside the quantifier make the group span all passes together; for
                // "*" with no pass both saves still run, so the group is the empty range at that
                // position, not unset.
                quantified(part.modifier, [&] { wildcard(part); });
                emit({Op::save, 0, close});
            }
            return;
        }
        if (!repeating) {
            // "(?:<prefix>(<regexp>)<suffix>)<modifier>"
            quantified(part.modifier, [&] {
                // Prefix and suffix are inside the quantifier but outside the group: with pathname
                // options "/:id?" on "/7" the group holds "7", and on "" nothing is saved.
                text(part.prefix);
                emit({Op::save, 0, open});
                wildcard(part);
                emit({Op::save, 0, close});
                text(part.suffix);
            });
            return;
        }
        // "(?:<prefix>((?:<regexp>)(?:<suffix><prefix>(?:<regexp>))*)<suffix>)", made optional
        // for "*".
        auto repeated = [&] {
            // Example: pathname "/:id+" on "/a/b" saves from after the first "/" to the end, so
            // the group holds "a/b"; between passes the separator is the suffix followed by the
            // prefix, here just "/".
            text(part.prefix);
            emit({Op::save, 0, open});
            wildcard(part);
            star([&] {
                text(part.suffix);
                text(part.prefix);
                wildcard(part);
            });
            emit({Op::save, 0, close});
            text(part.suffix);
        };
        // For "*" the whole sequence, prefix included, may be skipped, leaving both slots
        // unwritten.
        if (part.modifier == Modifier::zero_or_more)
            optional(repeated);
        else
            repeated();
    }

    // Moved out by build, so a builder yields one program.
    std::vector<Instruction> code_;
    // Groups emitted so far, which is also the index of the next group.
    std::size_t groups_ = 0;
};

// The code points that any refuses, as ECMAScript's "." does without the dotAll flag.
bool is_line_terminator(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

using text::equal_ignoring_ascii_case;
using text::to_ascii_lower;

// The live threads of one input position, in priority order, each with its group slots.
struct ThreadList {
    // pcs[t] is the consuming or match instruction of thread t; its slots are the slot-count
    // entries of slots starting at t times the slot count, all threads sharing one vector.
    std::vector<std::uint32_t> pcs;
    std::vector<std::ptrdiff_t> slots;
    // Clearing keeps the capacity, so run reuses the same two lists at every position.
    void clear() {
        pcs.clear();
        slots.clear();
    }
};

// Follows the instructions that consume nothing from `start`, with an explicit stack; each
// instruction is entered at most once a position, which bounds the work and the list.
class ThreadAdder {
public:
    // seen_ starts at 0 and run's stamps start at 1, so no instruction counts as seen before the
    // first add.
    ThreadAdder(const std::vector<Instruction>& code, std::size_t slot_count)
        : code_(code), seen_(code.size(), 0), slot_count_(slot_count) {}

    void add(ThreadList& list, std::uint64_t stamp, std::uint32_t start, std::ptrdiff_t position,
             std::ptrdiff_t* slots) {
        // A frame either visits pc or, when restore_slot is set, puts that slot back to old_value.
        stack_.push_back({start, -1, 0});
        while (!stack_.empty()) {
            Frame frame = stack_.back();
            stack_.pop_back();
            // The restore frame lies under the save's continuation, so it pops only after every
            // path beyond the save has been filed; a split's second branch then sees the slots as
            // they were at the split.
            if (frame.restore_slot >= 0) {
                slots[frame.restore_slot] = frame.old_value;
                continue;
            }
            // run bumps the stamp once per position, so one seen_ vector serves all positions
            // without clearing; a later, lower-priority path reaching an instruction already
            // visited is dropped, which keeps one thread per instruction with the first path's
            // slots.
            if (seen_[frame.pc] == stamp) continue;
            seen_[frame.pc] = stamp;
            const Instruction& instruction = code_[frame.pc];
            switch (instruction.op) {
                case Op::jump:
                    stack_.push_back({instruction.x, -1, 0});
                    break;
                case Op::split:
                    // x is pushed last so it pops first: the preferred branch and all it reaches
                    // are filed ahead of y's.
                    stack_.push_back({instruction.y, -1, 0});
                    stack_.push_back({instruction.x, -1, 0});
                    break;
                case Op::save:
                    // When matches runs, the slot count is 0, so a save only passes control on.
                    if (instruction.x < slot_count_) {
                        stack_.push_back(
                            {0, static_cast<std::ptrdiff_t>(instruction.x), slots[instruction.x]});
                        slots[instruction.x] = position;
                    }
                    stack_.push_back({frame.pc + 1, -1, 0});
                    break;
                // Literal, any, not_delimiter and match end the walk; the thread is filed with a
                // snapshot of the slots at this point.
                default:
                    list.pcs.push_back(frame.pc);
                    list.slots.insert(list.slots.end(), slots, slots + slot_count_);
                    break;
            }
        }
    }

private:
    // pc is read only when restore_slot is -1.
    struct Frame {
        std::uint32_t pc;
        std::ptrdiff_t restore_slot;
        std::ptrdiff_t old_value;
    };
    const std::vector<Instruction>& code_;
    std::vector<std::uint64_t> seen_;
    std::vector<Frame> stack_;
    std::size_t slot_count_;
};

}  // namespace

PartMatcher::PartMatcher(const PartList& parts, const PatternOptions& options)
    : delimiter_(static_cast<unsigned char>(options.delimiter)),
      has_delimiter_(options.delimiter != 0),
      ignore_case_(options.ignore_case) {
    std::string fixed;
    std::size_t i = 0;
    // Collects the leading fixed parts that have no modifier, leaving i at the first part of any
    // other kind.
    for (; i < parts.size(); ++i) {
        if (parts[i].type != PartType::fixed_text || parts[i].modifier != Modifier::none) break;
        fixed += parts[i].value;
    }
    if (i == parts.size()) {
        fixed_text_ = std::move(fixed);
    } else if (i + 1 == parts.size() && parts[i].type == PartType::full_wildcard &&
               parts[i].modifier == Modifier::none && parts[i].suffix.empty()) {
        wildcard_prefix_ = fixed + parts[i].prefix;
    }
    // The program is built even when a shortcut applies, so group_count_ is right for exec in
    // every case.
    ProgramBuilder builder;
    code_ = builder.build(parts);
    group_count_ = builder.groups();
}

std::optional<GroupSpans> PartMatcher::exec(std::string_view input) const {
    // -1 marks an unwritten slot; run overwrites the vector with the winning thread's slots.
    std::vector<std::ptrdiff_t> slots(2 * group_count_, -1);
    if (!run(input, &slots)) return std::nullopt;
    GroupSpans groups(group_count_);
    for (std::size_t i = 0; i < group_count_; ++i) {
        // A group counts only when both its slots were written; a skipped optional part leaves
        // both at -1.
        if (slots[2 * i] >= 0 && slots[2 * i + 1] >= 0)
            groups[i] = GroupSpan{static_cast<std::size_t>(slots[2 * i]),
                                  static_cast<std::size_t>(slots[2 * i + 1])};
    }
    return groups;
}

bool PartMatcher::run_wildcard_tail(std::string_view input,
                                    std::vector<std::ptrdiff_t>* result) const {
    // Reached only when wildcard_prefix_ is set; that shape has exactly one group, the wildcard,
    // which spans from after the prefix to the end as the greedy star would take it.
    const std::string& prefix = *wildcard_prefix_;
    if (input.size() < prefix.size()) return false;
    std::string_view head = input.substr(0, prefix.size());
    if (ignore_case_ ? !equal_ignoring_ascii_case(head, prefix) : head != prefix) return false;
    // "." takes every code point but the line terminators LF, CR, U+2028 and U+2029.
    for (std::size_t at = input.find_first_of("\n\r\xE2", prefix.size());
         at != std::string_view::npos; at = input.find_first_of("\n\r\xE2", at + 1)) {
        // '\xE2' is the lead byte of the three-byte encodings of U+2028 and U+2029 checked next;
        // other sequences starting with it are passed over, while any LF or CR fails at once.
        if (input[at] != '\xE2') return false;
        if (input.substr(at, 3) == "\xE2\x80\xA8" || input.substr(at, 3) == "\xE2\x80\xA9")
            return false;
    }
    if (result) {
        (*result)[0] = static_cast<std::ptrdiff_t>(prefix.size());
        (*result)[1] = static_cast<std::ptrdiff_t>(input.size());
    }
    return true;
}

bool PartMatcher::run(std::string_view input, std::vector<std::ptrdiff_t>* result) const {
    // Fixed text alone has no groups, so result is left as exec made it.
    if (fixed_text_) {
        return ignore_case_ ? equal_ignoring_ascii_case(input, *fixed_text_)
                            : input == *fixed_text_;
    }
    if (wildcard_prefix_) return run_wildcard_tail(input, result);
    // matches passes no vector, so its threads carry no slots at all.
    const std::size_t slot_count = result ? result->size() : 0;
    std::vector<std::ptrdiff_t> scratch(slot_count, -1);
    ThreadAdder adder(code_, slot_count);
    ThreadList current;
    ThreadList next;
    std::uint64_t stamp = 1;
    // Threads start only at position 0, so a match must begin at the start of the input.
    adder.add(current, stamp, 0, 0, scratch.data());
    std::size_t position = 0;
    while (!current.pcs.empty()) {
        if (position == input.size()) {
            // Only the end of the input can complete "$": the first thread to match wins.
            for (std::size_t t = 0; t < current.pcs.size(); ++t) {
                // A thread that reaches match earlier dies in the step below, since accepts
                // refuses match, so only a match at the end counts.
                if (code_[current.pcs[t]].op != Op::match) continue;
                if (result) {
                    auto first = current.slots.begin() + std::ptrdiff_t(t * slot_count);
                    std::copy(first, first + std::ptrdiff_t(slot_count), result->begin());
                }
                return true;
            }
            return false;
        }
        // Each step consumes one whole UTF-8 sequence, so the positions saved in slots are byte
        // offsets on code point boundaries.
        const text::DecodedCodePoint decoded = text::decode_utf8_code_point(input.substr(position));
        const std::ptrdiff_t after = static_cast<std::ptrdiff_t>(position + decoded.length);
        // A fresh stamp lets the adder treat every instruction as unvisited for the next list.
        ++stamp;
        next.clear();
        // Threads are advanced in priority order, so the next list keeps that order; when two
        // reach the same instruction, the earlier thread's copy wins.
        for (std::size_t t = 0; t < current.pcs.size(); ++t) {
            const Instruction& instruction = code_[current.pcs[t]];
            if (!accepts(instruction, decoded.code_point)) continue;
            // The adder writes saves into scratch, so it is loaded with this thread's own slots
            // first.
            std::copy_n(current.slots.begin() + std::ptrdiff_t(t * slot_count), slot_count,
                        scratch.begin());
            adder.add(next, stamp, current.pcs[t] + 1, after, scratch.data());
        }
        std::swap(current, next);
        position += decoded.length;
    }
    // Once no thread is left the input cannot match, and the rest is never read.
    return false;
}

bool PartMatcher::accepts(const Instruction& instruction, char32_t c) const {
    switch (instruction.op) {
        case Op::literal:
            return ignore_case_ ? to_ascii_lower(c) == to_ascii_lower(instruction.value)
                                : c == instruction.value;
        case Op::any:
            return !is_line_terminator(c);
        case Op::not_delimiter:
            // With no delimiter, as in the default options, every code point passes, line
            // terminators included.
            return !has_delimiter_ || c != delimiter_;
        // Match lands here and so never advances past the end of its path; split, jump and save
        // never sit in a thread list.
        default:
            return false;
    }
}

}  // namespace lumi::urlpattern
