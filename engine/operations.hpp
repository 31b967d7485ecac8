#pragma once
// Operations by name. Each component class lists its public operations once, one line each:
//
//   const engine::OpTable& GameManager::operations() const {
//       static const engine::OpTable table{
//           {"CallGameFail", &GameManager::CallGameFail},
//           {"game_is_ended", &GameManager::game_is_ended},   // one bool argument
//       };
//       return table;
//   }
//
// The table is a function-local static, built on first use, so there is no static
// initialisation order to get wrong. It serves named messages, deferred calls by name and
// button bindings alike. An operation takes nothing or one argument of kind bool, int (also
// enumerations), float, string, object (Ref<GameObject> or GameObject*) or a component of an
// object (Ref<C> or C*, taken from the object passed). An operation that returns a Routine is
// started as a routine of its component.

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/value.hpp"

namespace engine {

class Component;
class GameObject;

// Every named message hashes its name, so this takes eight bytes a step rather than one.
constexpr std::uint64_t hash_name(std::string_view s) {
    auto word = [&](std::size_t at, std::size_t n) {
        std::uint64_t w = 0;
        for (std::size_t b = 0; b < n; ++b) w |= std::uint64_t(static_cast<unsigned char>(s[at + b])) << (8 * b);
        return w;
    };
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        h = (h ^ word(i, 8)) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    h = (h ^ word(i, s.size() - i)) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 29);
}

enum class CallResult { ok, wrong_argument };

namespace detail {
void start_routine_on(Component& c, Routine&& r);
Component* component_by_type(const Value& v, bool (*is)(Component*));
GameObject* object_of(const Value& v);

template <class P>
struct Arg;  // conversion from Value to a parameter type

template <>
struct Arg<bool> {
    static constexpr ValueKind kind = ValueKind::boolean;
    static std::optional<bool> from(const Value& v) {
        if (v.kind() == ValueKind::boolean) return v.as_bool();
        return std::nullopt;
    }
};
template <>
struct Arg<int> {
    static constexpr ValueKind kind = ValueKind::integer;
    static std::optional<int> from(const Value& v) {
        if (v.kind() == ValueKind::integer) return v.as_int();
        return std::nullopt;
    }
};
template <>
struct Arg<float> {
    static constexpr ValueKind kind = ValueKind::real;
    static std::optional<float> from(const Value& v) {
        if (v.kind() == ValueKind::real || v.kind() == ValueKind::integer) return v.as_float();
        return std::nullopt;
    }
};
template <>
struct Arg<std::string> {
    static constexpr ValueKind kind = ValueKind::string;
    static std::optional<std::string> from(const Value& v) {
        if (v.kind() == ValueKind::string) return v.as_string();
        return std::nullopt;
    }
};
template <>
struct Arg<Ref<GameObject>> {
    static constexpr ValueKind kind = ValueKind::object;
    static std::optional<Ref<GameObject>> from(const Value& v) {
        if (v.kind() == ValueKind::object) return v.as_object();
        if (v.is_none()) return Ref<GameObject>{};
        return std::nullopt;
    }
};
template <>
struct Arg<GameObject*> {
    static constexpr ValueKind kind = ValueKind::object;
    static std::optional<GameObject*> from(const Value& v) {
        if (v.kind() == ValueKind::object || v.is_none()) return object_of(v);
        return std::nullopt;
    }
};
template <class E>
    requires std::is_enum_v<E>
struct Arg<E> {
    static constexpr ValueKind kind = ValueKind::integer;
    static std::optional<E> from(const Value& v) {
        if (v.kind() == ValueKind::integer) return static_cast<E>(v.as_int());
        return std::nullopt;
    }
};
// A component parameter is taken from the object passed (its first component of that type).
template <class C>
    requires(std::is_base_of_v<Component, C>)
struct Arg<C*> {
    static constexpr ValueKind kind = ValueKind::object;
    static std::optional<C*> from(const Value& v) {
        if (v.is_none()) return static_cast<C*>(nullptr);
        if (v.kind() != ValueKind::object) return std::nullopt;
        return static_cast<C*>(component_by_type(v, [](Component* c) { return dynamic_cast<C*>(c) != nullptr; }));
    }
};
template <class C>
    requires(std::is_base_of_v<Component, C>)
struct Arg<Ref<C>> {
    static constexpr ValueKind kind = ValueKind::object;
    static std::optional<Ref<C>> from(const Value& v) {
        if (auto p = Arg<C*>::from(v)) return *p ? Ref<C>(*p) : Ref<C>();
        return std::nullopt;
    }
};

template <class P>
using Plain = std::remove_cvref_t<P>;
template <>
struct Arg<std::string_view> : Arg<std::string> {};
}  // namespace detail

class OpEntry {
public:
    using Thunk = CallResult (*)(const OpEntry&, Component&, const Value&);

    template <class T, class R>
    OpEntry(std::string_view name, R (T::*fn)()) : OpEntry(name, ValueKind::none, false) {
        bind0<T, R, R (T::*)()>(fn);
    }
    template <class T, class R>
    OpEntry(std::string_view name, R (T::*fn)() const) : OpEntry(name, ValueKind::none, false) {
        bind0<T, R, R (T::*)() const>(fn);
    }
    template <class T, class R, class P>
    OpEntry(std::string_view name, R (T::*fn)(P)) : OpEntry(name, detail::Arg<detail::Plain<P>>::kind, true) {
        bind1<T, R, P, R (T::*)(P)>(fn);
    }
    template <class T, class R, class P>
    OpEntry(std::string_view name, R (T::*fn)(P) const) : OpEntry(name, detail::Arg<detail::Plain<P>>::kind, true) {
        bind1<T, R, P, R (T::*)(P) const>(fn);
    }

    std::string_view name() const { return name_; }
    std::uint64_t hash() const { return hash_; }
    // Kind of the one parameter; none when the operation takes nothing.
    ValueKind parameter() const { return parameter_; }
    bool takes_argument() const { return has_parameter_; }
    CallResult call(Component& c, const Value& arg) const { return thunk_(*this, c, arg); }

private:
    OpEntry(std::string_view name, ValueKind kind, bool has_parameter)
        : name_(name), hash_(hash_name(name)), parameter_(kind), has_parameter_(has_parameter) {}

    template <class F>
    void store(F fn) {
        static_assert(sizeof(F) <= sizeof(storage_));
        std::memcpy(storage_, &fn, sizeof(F));
    }
    template <class F>
    F load() const {
        F fn;
        std::memcpy(&fn, storage_, sizeof(F));
        return fn;
    }
    template <class R, class Call>
    static void run(Component& c, Call&& call) {
        if constexpr (std::is_void_v<R>) {
            call();
        } else if constexpr (std::is_same_v<R, Routine>) {
            detail::start_routine_on(c, call());
        } else {
            (void)call();
        }
    }
    template <class T, class R, class F>
    void bind0(F fn) {
        store(fn);
        thunk_ = [](const OpEntry& e, Component& c, const Value&) {
            F f = e.load<F>();
            run<R>(c, [&]() -> R { return (static_cast<T&>(c).*f)(); });
            return CallResult::ok;
        };
    }
    template <class T, class R, class P, class F>
    void bind1(F fn) {
        store(fn);
        thunk_ = [](const OpEntry& e, Component& c, const Value& v) {
            auto arg = detail::Arg<detail::Plain<P>>::from(v);
            if (!arg) return CallResult::wrong_argument;
            F f = e.load<F>();
            run<R>(c, [&]() -> R { return (static_cast<T&>(c).*f)(*arg); });
            return CallResult::ok;
        };
    }

    std::string_view name_;
    std::uint64_t hash_;
    ValueKind parameter_;
    bool has_parameter_;
    Thunk thunk_ = nullptr;
    alignas(void*) unsigned char storage_[2 * sizeof(void*)]{};
};

class OpTable {
public:
    OpTable() = default;
    // `base` lists the operations inherited from a parent component class.
    OpTable(std::initializer_list<OpEntry> entries, const OpTable* base = nullptr);

    const OpEntry* find(std::string_view name) const { return find(hash_name(name), name); }
    const OpEntry* find(std::uint64_t hash, std::string_view name) const {
        if (index_.empty()) return nullptr;
        std::size_t mask = index_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            std::int32_t slot = index_[i];
            if (slot < 0) return nullptr;
            const OpEntry& e = entries_[static_cast<std::size_t>(slot)];
            // The same literal is one string once linked, so the text is compared only when
            // the two are not the same characters.
            if (e.hash() == hash && e.name().size() == name.size() &&
                (e.name().data() == name.data() || e.name() == name))
                return &e;
        }
    }
    const std::vector<OpEntry>& entries() const { return entries_; }

    static const OpTable& empty();

private:
    std::vector<OpEntry> entries_;
    std::vector<std::int32_t> index_;  // open addressing over entries_, -1 = free
};

}  // namespace engine
