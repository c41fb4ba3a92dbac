/*
 * Checks how events travel from the object to its sinks: order, arguments, and what a handler may
 * do while the event is still being fired. A test connects sinks through EventConnection, calls a
 * member such as Notify, and the object fires to the connected sinks before that call returns.
 * Handlers therefore run inside the test's own call, and their effects on the log or on captured
 * locals can be checked right after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_sink.h"
#include "gauge_fixture.h"

namespace com {
namespace {

class EventsTest : public GaugeFixture {
  protected:
    // A sink that records "<name>:<n>" for each Changed event it gets.
    ComPtr<EventSink> recording_sink(const std::string& name) {
        ComPtr<EventSink> sink = EventSink::create(gauge::events_iid);
        // The name is copied into the handler, but the log is reached through the fixture. The
        // argument must be an I4, since as() gives a null pointer for another type.
        sink->on(gauge::event::changed, [this, name](std::span<Variant> args) {
            log_.push_back(name + ":" + std::to_string(*args[0].as<std::int32_t>()));
        });
        return sink;
    }
    // A failed ASSERT here leaves only this helper; the test goes on.
    void notify(std::int32_t n) { ASSERT_EQ(call(gauge::member::notify, Method, {Variant(n)}), S_OK); }

    std::vector<std::string> log_;
};

TEST_F(EventsTest, SinksGetEventsInTheOrderTheyConnected) {
    EventConnection first, second;
    // The sink is a temporary whose ComPtr goes at the end of this statement, so the connection
    // has to keep it alive.
    ASSERT_EQ(first.connect(*gauge_, gauge::events_iid, *recording_sink("a")), S_OK);
    ASSERT_EQ(second.connect(*gauge_, gauge::events_iid, *recording_sink("b")), S_OK);
    EXPECT_NE(first.cookie(), second.cookie());
    notify(1);
    notify(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));

    EXPECT_EQ(first.disconnect(), S_OK);
    notify(3);
    // Four entries were logged before; only b adds one now, which makes five.
    EXPECT_EQ(log_.back(), "b:3");
    EXPECT_EQ(log_.size(), 5u);
}

TEST_F(EventsTest, DisconnectingInsideAnEventStopsTheSinksAtOnce) {
    EventConnection first, second;
    // The handler set below replaces the recording one, which is why the log holds a bare "a" and
    // no "a:1".
    ComPtr<EventSink> a = recording_sink("a");
    // Sink a ends its own connection and b's on its first event; neither hears anything afterwards, and
    // the released sink b, which nothing else holds, is never called.
    a->on(gauge::event::changed, [&](std::span<Variant>) {
        log_.push_back("a");
        first.disconnect();
        second.disconnect();
    });
    ASSERT_EQ(first.connect(*gauge_, gauge::events_iid, *a), S_OK);
    ASSERT_EQ(second.connect(*gauge_, gauge::events_iid, *recording_sink("b")), S_OK);
    // Drops the test's own reference, so that a's handler ends the connection without the test
    // keeping the sink alive.
    a.reset();
    notify(1);
    notify(2);
    EXPECT_EQ(log_, std::vector<std::string>{"a"});
}

TEST_F(EventsTest, InterfaceAndByReferenceArguments) {
    ComPtr<EventSink> sink = EventSink::create(gauge::events_iid);
    IUnknown* selected = nullptr;
    // Starts non-null, so that the null expected later shows the handler ran.
    IUnknown* previous = reinterpret_cast<IUnknown*>(1);
    sink->on(gauge::event::picked, [&](std::span<Variant> args) {
        selected = args[0].unknown();
        previous = args[1].unknown();
    });
    // Each sink sees the key as the sinks before it left it, and the object gets the last one back.
    sink->on(gauge::event::key_press, [](std::span<Variant> args) {
        Variant& key = args[0].target();
        // The sum is an int, and without the cast the key would become an I4; the next sink's
        // as<std::int16_t>() would then give null.
        key = Variant(static_cast<std::int16_t>(*key.as<std::int16_t>() + 1));
    });
    EventConnection first, second;
    ASSERT_EQ(first.connect(*gauge_, gauge::events_iid, *sink), S_OK);
    // One sink connected twice gets each event twice, so the key goes from 97 to 98 to 99, that is
    // 'a' + 2.
    ASSERT_EQ(second.connect(*gauge_, gauge::events_iid, *sink), S_OK);

    ASSERT_EQ(call(gauge::member::pick, Method, {}), S_OK);
    EXPECT_TRUE(same_object(selected, gauge_.get()));
    EXPECT_EQ(previous, nullptr);

    Variant key;
    EXPECT_EQ(call(gauge::member::press_key, Method, {Variant(std::int16_t{'a'})}, &key), S_OK);
    EXPECT_EQ(key, Variant(std::int16_t{'a' + 2}));
}

TEST_F(EventsTest, TheHostMayReleaseTheObjectInsideItsEvent) {
    ComPtr<EventSink> sink = EventSink::create(gauge::events_iid);
    EventConnection connection;
    sink->on(gauge::event::changed, [&](std::span<Variant>) {
        connection.disconnect();
        gauge_.reset();
    });
    ASSERT_EQ(connection.connect(*gauge_, gauge::events_iid, *sink), S_OK);
    // The handler empties gauge_ while Invoke is still running, so the call goes through a plain
    // pointer. Invoke must still return S_OK after the test's reference is gone.
    IDispatch* last = gauge_.get();
    Variant n(1);
    EXPECT_EQ(last->Invoke(gauge::member::notify, Method, std::span(&n, 1), nullptr, nullptr), S_OK);
    EXPECT_FALSE(gauge_);
}

TEST_F(EventsTest, ConnectionPointRefusals) {
    ComPtr<IConnectionPointContainer> container = gauge_.query<IConnectionPointContainer>();
    ASSERT_TRUE(container);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(gauge::dispatch_iid, point.put()), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->FindConnectionPoint(gauge::events_iid, point.put()), S_OK);
    Guid iid;
    EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, gauge::events_iid);

    EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
    ComPtr<EventSink> other = EventSink::create(gauge::dispatch_iid);  // a sink of another interface
    // Starts at a value other than 0, so that the check below shows a refused Advise clears the
    // cookie.
    std::uint32_t cookie = 99;
    EXPECT_EQ(point->Advise(other.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
}

}  // namespace
}  // namespace com
