/*
 * Simulates Bluetooth radios in one process and joins them to the radios of other games through a
 * broker link. Calls on the managers and handles mostly queue closures on a heap of timed events,
 * and step() runs those that are due, so delegates hear of results later, from inside a step.
 * Links, subscriptions, handles and remote radios live in the Air and are shared by the managers,
 * which reach into them directly. What local radios do to remote ones goes out through tell() and
 * announce(); what comes back enters through step() and applyRemote(), which changes the same
 * tables. Closures hold managers and handles weakly and check the tables again when they run,
 * because things may have ended in between.
 */
#include "platform/bluetooth/Radio.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>

#include "platform/bluetooth/AirLink.h"

namespace platform::bluetooth {

namespace {
constexpr int32_t radioErrorNotConnected = 6;
constexpr int32_t radioErrorLinkLost = 7;
constexpr int32_t radioErrorNameTaken = 8;
constexpr int32_t radioErrorAttributeNotFound = 10;
// The room for remote radios has to equal what a full broker's clients may own together, so
// changing one of the three limits alone stops the build.
static_assert(Air::MAX_REMOTE_RADIOS == AirBroker::MAX_CLIENTS * AirBroker::MAX_RADIOS_PER_CLIENT);
}  // namespace

// Due times and rejoin times are read off this clock, in milliseconds. Only claim() measures by a
// real clock instead, because it blocks the thread.
Air::Air(std::function<int64_t()> clock) : clock(std::move(clock)) {}

Air::~Air() = default;

// A delay of 0 does not run the closure in place: it is queued and runs in the current
// runDueEvents() pass, if one is under way, or in the next. nextOrder numbers the events in the
// order they were scheduled.
void Air::schedule(int64_t after, std::function<void()> run) {
    events.push_back(Event{clock() + after, nextOrder++, std::move(run)});
    std::push_heap(events.begin(), events.end(), laterEvent);
}

// Counts what the air itself keeps. A handle that forgetRemote() dropped but a game still holds is
// not in the sum.
Air::Held Air::held() const {
    Held held;
    held.links = links.size();
    held.subscriptions = subscriptions.size();
    held.handles = peripheralHandles.size() + centralHandles.size();
    held.remoteRadios = remotes.size();
    held.events = events.size();
    return held;
}

template <typename Manager>
void Air::reportPowerState(std::weak_ptr<Manager> manager) {
    // The state is worked out when the event runs, not when it is queued. Powering a radio off and
    // on again before a step therefore gives two reports, both PoweredOn.
    schedule(0, [this, weak = std::move(manager)] {
        auto self = weak.lock();
        if (self == nullptr) return;
        self->state = present(self->radio) ? ManagerState::PoweredOn : ManagerState::PoweredOff;
        if (self->delegate != nullptr) self->delegate->didUpdateState(*self);
    });
}

// Runs local events first, then takes in messages, then tries to join again if that is due. The
// result counts events run, not messages applied.
int Air::step() {
    int ran = runDueEvents();
    if (link != nullptr) {
        // Each message from another game is an event of its own: what an earlier one set off (a
        // phone found by a scan) happens before the next one arrives (that phone subscribing), as
        // on a real radio, however many messages one read brought. A step takes a bounded share,
        // the messages kept while a claim waited first.
        const auto kept = early.begin() + static_cast<std::ptrdiff_t>(std::min(early.size(), MESSAGES_PER_STEP));
        std::vector<AirMessage> messages(std::make_move_iterator(early.begin()), std::make_move_iterator(kept));
        // The kept messages leave the queue before the first one is applied, because applying them
        // runs delegates, and a delegate that calls claim() appends to the same queue.
        early.erase(early.begin(), kept);
        for (AirMessage& message : link->receive(MESSAGES_PER_STEP - messages.size())) messages.push_back(std::move(message));
        for (const AirMessage& message : messages) {
            applyRemote(message);
            ran += runDueEvents();
        }
        // A closed link is given up only once nothing it brought is left unread or waiting in
        // early, so messages sent before the break still take effect.
        if (!link->connected() && !link->hasWaiting() && early.empty()) {
            const bool wasAdmitted = admitted;
            const bool full = refusedFull;
            // The path has to be copied before the link that knows it is destroyed; rejoinIfDue()
            // needs it to join again.
            rejoinPath = link->socketPath();
            link.reset();
            admitted = false;
            refusedFull = false;
            forgetRemotes();
            // forgetRemotes() has queued the disconnect events of the remote links. Running them
            // here lets delegates hear of the loss in the same step, before a new link is attached
            // below.
            ran += runDueEvents();
            if (wasAdmitted) {
                report("lost the link to the other games on this machine; joining again");
                apart = true;
                fullReported = false;
                // Due at once: rejoinIfDue() at the end of this very step makes the first attempt.
                // Only a link that had been admitted gets this; one that closed before admission
                // goes through joinFailed() and waits first.
                rejoinAt = clock();
                rejoinWait = REJOIN_MILLIS;
            } else {
                joinFailed(full);
            }
        }
    }
    rejoinIfDue();
    return ran;
}

void Air::rejoinIfDue() {
    // An empty path means there is nothing to return to. attach() clears it, and step() fills it
    // in when a link is lost.
    if (link != nullptr || rejoinPath.empty() || clock() < rejoinAt) return;
    std::unique_ptr<AirLink> joined = AirLink::join(rejoinPath);
    if (joined == nullptr || !joined->connected()) {
        // The path stays set after a failed attempt, so a later step tries again once the new
        // rejoinAt has passed.
        joinFailed(false);
        return;
    }
    // Whether it is admitted is the broker's answer, in a later step.
    attach(std::move(joined));
}

void Air::joinFailed(bool full) {
    // A broker that stays full or a socket that stays unusable is tried ever more rarely, so
    // neither its joins nor its lines pile up.
    rejoinAt = clock() + rejoinWait;
    if (!full) {
        // The line names the wait that starts now; the doubling below is for the failure after it.
        // With rejoinWait at 2000 the line says 2 s, the next attempt is 2000 ms away, and if that
        // fails too the wait is 4000 ms or the maximum, whichever is less.
        report("cannot join the other games on this machine; trying again in " + std::to_string(rejoinWait / 1000) + " s");
    } else if (!fullReported) {
        report("the radio broker is full: " + std::to_string(AirBroker::MAX_CLIENTS) +
               " games are joined; trying again ever more rarely, at least once a minute");
    }
    apart = true;
    // A full broker is reported once in a row. A failure of the other kind in between clears this,
    // so the next refusal for fullness is reported again.
    fullReported = full;
    rejoinWait = std::min(rejoinWait * 2, MAX_REJOIN_MILLIS);
}

void Air::applyJoined(bool admittedNow) {
    if (!admittedNow) {
        // Nothing is reported yet. step() reads this mark when the link has closed and passes it
        // to joinFailed(), which picks the line by it.
        refusedFull = true;  // the broker closes the link next
        return;
    }
    admitted = true;
    // The wait shrinks back only on admission, not on a mere connection; otherwise a full broker
    // that accepts and then closes would be tried at the shortest interval for ever.
    rejoinWait = REJOIN_MILLIS;
    // A first join that succeeds at once is silent, since apart is set only by a failure or a
    // loss. everAdmitted is set after this line, or the first admission would already say "again".
    if (apart) report(std::string("joined the other games on this machine") + (everAdmitted ? " again" : ""));
    apart = false;
    fullReported = false;
    everAdmitted = true;
}

void Air::report(const std::string& line) const {
    if (log) {
        log(line);
    } else {
        AirLink::defaultLog(line);
    }
}

// Claims a name and blocks until the broker answers or the time is up. False means just one thing:
// the broker gave the name to another game. No link, a full broker, a lost link or no answer in
// time all return true, so the caller goes on with the radio locally.
bool Air::claim(const std::string& radio, int32_t millis) {
    // The name is noted before the question is sent, because applyRemote() drops an answer about a
    // name that is not in this set.
    claimed.insert(radio);
    if (!tell({.kind = AirMessage::Kind::Own, .from = radio})) return true;
    using Clock = std::chrono::steady_clock;
    // Measured in real time, since the air's own clock is whatever the caller supplied and need
    // not move while this call blocks.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(millis);
    while (link->connected() && early.size() < MAX_EARLY_MESSAGES) {
        // What came with the answer is kept as well, for the steps after.
        std::optional<bool> outcome;
        // Asking for no more than the room left keeps early within its limit. The whole batch is
        // stored even after the answer is found, so nothing that arrived behind it is lost or
        // reordered.
        for (AirMessage& message : link->receive(MAX_EARLY_MESSAGES - early.size())) {
            // The answer is kept too: the next step notes a refusal as any other.
            if (!outcome && message.kind == AirMessage::Kind::Claimed && message.from == radio) outcome = message.flag;
            // A full broker answers no claim: the next step notes it and waits to join again.
            if (!outcome && message.kind == AirMessage::Kind::Joined && !message.flag) outcome = true;
            early.push_back(std::move(message));
        }
        if (outcome) return *outcome;
        // Messages are read before the time is checked, so an answer already here is found even
        // with millis at 0. With 250 ms allowed and 100 used, 150 are left to wait; a rest below
        // one millisecond is cut to 0 and ends the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !link->wait(static_cast<int32_t>(left))) break;
    }
    if (early.size() >= MAX_EARLY_MESSAGES) {
        report("the radio broker sent too much before it answered the claim of " + AirMessage::printable(radio));
    } else {
        report("the radio broker did not answer the claim of " + AirMessage::printable(radio));
    }
    return true;
}

int Air::runDueEvents() {
    int ran = 0;
    // A bound on one step's work, so a callback loop that keeps scheduling cannot hang a test.
    for (int guard = 0; guard < 1000000 && !events.empty() && events.front().due <= clock(); ++guard) {
        std::pop_heap(events.begin(), events.end(), laterEvent);
        // The closure is moved out and its entry removed before it runs. It may call schedule(),
        // which pushes into the same vector and could move or reorder the entries under it.
        std::function<void()> run = std::move(events.back().run);
        events.pop_back();
        run();
        ++ran;
    }
    return ran;
}

// The caller owns the manager; the air keeps a weak pointer. A second manager created for the same
// radio takes over the entry, and centralOf() then no longer finds the first, even while it lives.
std::shared_ptr<CentralManager> Air::createCentralManager(const std::string& radio, CentralManagerDelegate* delegate) {
    auto manager = std::make_shared<CentralManager>(*this, radio, delegate);
    centrals[radio] = manager;
    own(radio);
    reportPowerState(std::weak_ptr<CentralManager>(manager));
    return manager;
}

std::shared_ptr<PeripheralManager> Air::createPeripheralManager(const std::string& radio, PeripheralManagerDelegate* delegate) {
    auto manager = std::make_shared<PeripheralManager>(*this, radio, delegate);
    peripherals[radio] = manager;
    // This only claims the name. The other games learn what the radio offers from announce(),
    // which addService() and startAdvertising() call.
    own(radio);
    reportPowerState(std::weak_ptr<PeripheralManager>(manager));
    return manager;
}

// Gives nullptr both for a radio that was never created here and for one whose manager has been
// destroyed; callers use that to tell local radios from others.
std::shared_ptr<CentralManager> Air::centralOf(const std::string& radio) const {
    const auto found = centrals.find(radio);
    return found == centrals.end() ? nullptr : found->second.lock();
}

std::shared_ptr<PeripheralManager> Air::peripheralOf(const std::string& radio) const {
    const auto found = peripherals.find(radio);
    return found == peripherals.end() ? nullptr : found->second.lock();
}

// There is one handle for each pair of observer and target, and later calls return the same
// object. The delegate and the discovered services sit on it, so a second object for the pair
// would miss notifications and changes meant for the first.
std::shared_ptr<RemotePeripheral> Air::peripheralHandle(const std::string& observer, const std::string& target) {
    auto& handle = peripheralHandles[{observer, target}];
    if (handle == nullptr) {
        const auto manager = peripheralOf(target);
        const auto remote = remotes.find(target);
        // A local manager's name wins over a remote radio's; a target known as neither starts with
        // an empty name, which tellHandles() can fill in later.
        const std::string name = manager ? manager->localName : remote != remotes.end() ? remote->second.name : std::string();
        handle = std::make_shared<RemotePeripheral>(*this, observer, target, name);
    }
    return handle;
}

// Here the observer is the peripheral and the target the central, the reverse of the roles in
// peripheralHandle().
std::shared_ptr<RemoteCentral> Air::centralHandle(const std::string& observer, const std::string& target) {
    auto& handle = centralHandles[{observer, target}];
    if (handle == nullptr) handle = std::make_shared<RemoteCentral>(target);
    return handle;
}

// Pairs each scanning central with the advertising radios it has not reported yet, and has to be
// called again whenever either side changes. It only queues the discoveries, so no delegate can
// alter the maps while they are being walked.
void Air::matchScans() {
    for (const auto& [radio, weakCentral] : centrals) {
        const auto central = weakCentral.lock();
        if (central == nullptr || !central->scanning || !present(radio)) continue;
        for (const auto& [other, weakPeripheral] : peripherals) {
            const auto peripheral = weakPeripheral.lock();
            if (other == radio || peripheral == nullptr || !peripheral->advertising || !present(other)) continue;
            const bool offers = central->scanServices.empty() ||
                                std::any_of(central->scanServices.begin(), central->scanServices.end(), [&](const std::string& uuid) {
                                    return std::find(peripheral->advertisedServices.begin(), peripheral->advertisedServices.end(),
                                                     uuid) != peripheral->advertisedServices.end();
                                });
            // The radio is marked as reported only after it matched. One that does not yet offer a
            // wanted service stays unmarked and can still be found by a later call during the same
            // scan.
            if (!offers || !central->reported.insert(other).second) continue;
            std::weak_ptr<CentralManager> weak = central;
            const std::string name = peripheral->localName;
            const std::string target = other;
            schedule(0, [this, weak, target, name] {
                auto self = weak.lock();
                // Checked again because the scan may have ended since the match; a discovery still
                // in the queue is then dropped.
                if (self == nullptr || !self->scanning || self->delegate == nullptr) return;
                self->delegate->didDiscoverPeripheral(*self, peripheralHandle(self->radio, target), name, -50);
            });
        }
        for (const auto& [other, remote] : remotes) {
            if (!remote.advertising || !isRemote(other)) continue;
            // A presence carries the published services but not the advertised list, so a remote
            // radio is matched by what it publishes.
            const bool offers = central->scanServices.empty() ||
                                std::any_of(remote.services.begin(), remote.services.end(), [&](const std::shared_ptr<Service>& service) {
                                    return std::find(central->scanServices.begin(), central->scanServices.end(), service->uuid) !=
                                           central->scanServices.end();
                                });
            if (!offers || !central->reported.insert(other).second) continue;
            std::weak_ptr<CentralManager> weak = central;
            const std::string name = remote.name;
            const std::string target = other;
            schedule(0, [this, weak, target, name] {
                auto self = weak.lock();
                // Unlike a local match, this one also needs the remote radio to be reachable still
                // when the event runs.
                if (self == nullptr || !self->scanning || self->delegate == nullptr || !reachable(target)) return;
                self->delegate->didDiscoverPeripheral(*self, peripheralHandle(self->radio, target), name, -50);
            });
        }
    }
}

void CentralManager::scanForPeripherals(const std::vector<std::string>& serviceUuids) {
    scanning = true;
    scanServices = serviceUuids;
    // A new scan starts with nobody reported, so radios already found by the last one are found
    // again. It has to be cleared before matchScans(), which skips the names in it.
    reported.clear();
    air.matchScans();
}

void CentralManager::connect(const std::shared_ptr<RemotePeripheral>& peripheral) {
    if (peripheral == nullptr) return;
    std::weak_ptr<CentralManager> weak = shared_from_this();
    const std::string target = peripheral->getIdentifier();
    // The closure uses members through this, which is valid only while self keeps the manager
    // alive; the lock has to stay ahead of them. The handle is captured by shared pointer and so
    // survives until the event runs.
    air.schedule(0, [this, weak, target, peripheral] {
        auto self = weak.lock();
        if (self == nullptr) return;
        if (!air.present(target) || !air.present(radio) || !air.reachable(target)) {
            // A handle of a radio that went is the caller's alone: the air keeps nothing of it.
            if (delegate != nullptr) delegate->didFailToConnectPeripheral(*self, peripheral, Error{radioErrorNotConnected, "Peripheral not reachable"});
            return;
        }
        // The handle the caller holds is the one this link's events name, also when the air had
        // forgotten it (its radio went and came back).
        auto& kept = air.peripheralHandles[{radio, target}];
        if (kept == nullptr) kept = peripheral;
        // A copy of the pointer, because kept refers into the map and a delegate called below may
        // cause that entry to be removed.
        auto handle = kept;
        if (air.isRemote(target)) {
            if (air.refused(radio)) {
                if (delegate != nullptr) {
                    delegate->didFailToConnectPeripheral(*self, handle, Error{radioErrorNameTaken, "This radio's name is taken by another game"});
                }
                return;
            }
            // Sending is all that is waited for. The other game does not answer a Connect, so the
            // link counts as made, and the delegate is told, as soon as the message is handed
            // over.
            if (!air.tell({.kind = AirMessage::Kind::Connect, .from = radio, .to = target})) {
                if (delegate != nullptr) delegate->didFailToConnectPeripheral(*self, handle, Error{radioErrorNotConnected, "Peripheral not reachable"});
                return;
            }
        }
        // Links are ordered pairs of central and peripheral. Connecting twice leaves one entry but
        // reports success both times.
        air.links.insert({radio, target});
        if (delegate != nullptr) delegate->didConnectPeripheral(*self, handle);
    });
}

void CentralManager::cancelPeripheralConnection(const std::shared_ptr<RemotePeripheral>& peripheral) {
    if (peripheral == nullptr) return;
    const std::string target = peripheral->getIdentifier();
    // Without a link nothing happens and no delegate is called.
    if (air.links.count({radio, target}) == 0) return;
    air.disconnect(radio, target);
}

// The single place where links end. With tellRemote false the other game is not told, for the
// cases where it ended the link itself or can no longer be reached.
void Air::disconnect(const std::string& central, const std::string& peripheral, bool tellRemote) {
    // Erasing first makes a repeated call for the same pair return here, so each link's end is
    // reported once.
    if (links.erase({central, peripheral}) == 0) return;
    if (tellRemote && (isRemote(central) || isRemote(peripheral))) {
        AirMessage ended;
        ended.kind = AirMessage::Kind::Disconnect;
        // The flag says that the sender is the central. A local central C leaving a remote
        // peripheral P sends flag true, from C to P; a local P leaving a remote C sends flag
        // false, from P to C. applyRemote() uses it to put the pair back in order.
        ended.flag = !isRemote(central);
        ended.from = ended.flag ? central : peripheral;
        ended.to = ended.flag ? peripheral : central;
        tell(ended);
    }
    // The link's subscriptions are one range; each ends with its event. The events name the
    // handles as they are now, since the air may forget them before the events run.
    auto it = subscriptions.lower_bound(Subscription{peripheral, central, std::string()});
    while (it != subscriptions.end() && it->peripheral == peripheral && it->central == central) {
        // Copied before the erase destroys the entry; the event needs the uuid later.
        const std::string characteristic = it->characteristic;
        it = subscriptions.erase(it);
        // The subscription is removed in either case, but only a peripheral of this process has a
        // delegate to tell.
        if (peripheralOf(peripheral) == nullptr) continue;
        schedule(0, [this, handle = centralHandle(peripheral, central), peripheral, characteristic] {
            auto manager = peripheralOf(peripheral);
            if (manager == nullptr || manager->delegate == nullptr) return;
            manager->delegate->centralDidUnsubscribe(*manager, handle, std::make_shared<Characteristic>(characteristic, 0));
        });
    }
    if (centralOf(central) == nullptr) return;
    // Queued after the unsubscribe events. The handle is fetched now: by the time this runs
    // forgetRemote() may have removed it, and a lookup then would make a new object that the game
    // does not know.
    schedule(0, [this, handle = peripheralHandle(central, peripheral), central] {
        auto manager = centralOf(central);
        if (manager == nullptr || manager->delegate == nullptr) return;
        manager->delegate->didDisconnectPeripheral(*manager, handle, Error{radioErrorLinkLost, "The connection has timed out unexpectedly."});
    });
}

// Either radio may be the central, or both at once on two links. disconnect() does nothing for a
// direction that has no link.
void Air::dropLink(const std::string& a, const std::string& b) {
    disconnect(a, b);
    disconnect(b, a);
}

void Air::leave(const std::string& radio) {
    gone.insert(radio);
    // Walked as a copy, because disconnect() erases from links.
    std::vector<std::pair<std::string, std::string>> all(links.begin(), links.end());
    for (const auto& [central, peripheral] : all) {
        if (central == radio || peripheral == radio) disconnect(central, peripheral);
    }
    if (auto manager = peripheralOf(radio)) {
        // Switching the radio on again does not restore this or the scan; the game has to start
        // both anew.
        manager->advertising = false;
        announce(*manager);
    }
    if (auto manager = centralOf(radio)) manager->scanning = false;
}

// Both managers of the radio get a report on every call, also when the power did not change.
void Air::setPowered(const std::string& radio, bool on) {
    if (on) {
        gone.erase(radio);
    } else {
        leave(radio);
    }
    if (auto central = centralOf(radio)) reportPowerState(std::weak_ptr<CentralManager>(central));
    if (auto peripheral = peripheralOf(radio)) reportPowerState(std::weak_ptr<PeripheralManager>(peripheral));
}

void RemotePeripheral::discoverServices(const std::vector<std::string>& uuids) {
    std::weak_ptr<RemotePeripheral> weak = shared_from_this();
    air.schedule(0, [this, weak, uuids] {
        auto self = weak.lock();
        if (self == nullptr) return;
        const auto* published = air.publishedServices(identifier);
        if (air.links.count({observer, identifier}) == 0 || published == nullptr) {
            if (delegate != nullptr) delegate->didDiscoverServices(*self, Error{radioErrorNotConnected, "Not connected"});
            return;
        }
        // The list is rebuilt with new Service objects that have no characteristics yet. Those a
        // game kept from an earlier discovery are no longer on the handle, and the characteristics
        // have to be discovered again.
        services.clear();
        for (const auto& service : *published) {
            // An empty filter accepts every service.
            if (!uuids.empty() && std::find(uuids.begin(), uuids.end(), service->uuid) == uuids.end()) continue;
            services.push_back(std::make_shared<Service>(service->uuid, service->primary));
        }
        if (delegate != nullptr) delegate->didDiscoverServices(*self, std::nullopt);
    });
}

void RemotePeripheral::discoverCharacteristics(const std::vector<std::string>& uuids, const std::shared_ptr<Service>& service) {
    if (service == nullptr) return;
    std::weak_ptr<RemotePeripheral> weak = shared_from_this();
    air.schedule(0, [this, weak, uuids, service] {
        auto self = weak.lock();
        if (self == nullptr) return;
        // This local shadows the handle's own services: it is the publisher's list, while the
        // results go into the Service object the caller passed.
        const auto* services = air.publishedServices(identifier);
        if (air.links.count({observer, identifier}) == 0 || services == nullptr) {
            if (delegate != nullptr) delegate->didDiscoverCharacteristics(*self, service, Error{radioErrorNotConnected, "Not connected"});
            return;
        }
        service->characteristics.clear();
        for (const auto& published : *services) {
            // If the peripheral has stopped publishing the service, no entry matches and the
            // delegate gets an empty list without an error.
            if (published->uuid != service->uuid) continue;
            for (const auto& characteristic : published->characteristics) {
                if (!uuids.empty() && std::find(uuids.begin(), uuids.end(), characteristic->uuid) == uuids.end()) continue;
                // The observer gets its own object with uuid and properties but no value.
                // Notifications write into this copy, so they do not touch the publisher's
                // characteristic.
                service->characteristics.push_back(std::make_shared<Characteristic>(characteristic->uuid, characteristic->properties));
            }
        }
        if (delegate != nullptr) delegate->didDiscoverCharacteristics(*self, service, std::nullopt);
    });
}

void RemotePeripheral::setNotifyValue(bool on, const std::shared_ptr<Characteristic>& characteristic) {
    if (characteristic == nullptr) return;
    std::weak_ptr<RemotePeripheral> weak = shared_from_this();
    const std::string central = observer;
    const std::string peripheral = identifier;
    const std::string uuid = characteristic->uuid;
    air.schedule(0, [this, weak, characteristic, central, peripheral, uuid, on] {
        auto self = weak.lock();
        if (self == nullptr) return;
        const auto told = [&](const std::optional<Error>& error) {
            if (delegate != nullptr) delegate->didUpdateNotificationState(*self, characteristic, error);
        };
        if (air.links.count({central, peripheral}) == 0) {
            // Switching off on a link that is gone has nothing to report: its subscriptions went with it.
            if (on) told(Error{radioErrorNotConnected, "Not connected"});
            return;
        }
        // Looked up before the peripheral's delegate can run and change its services, so the
        // result reported below fits the attempt made here.
        const bool published = air.publishedCharacteristic(peripheral, uuid, false) != nullptr;
        if (air.isRemote(peripheral)) {
            const Air::Subscription subscription{peripheral, central, uuid};
            // Only a real change is sent. Subscribing a second time inserts nothing and sends
            // nothing, though the caller's delegate is still told of success. An unpublished
            // characteristic is not even inserted.
            const bool changed = on ? published && air.subscriptions.insert(subscription).second : air.subscriptions.erase(subscription) > 0;
            if (changed) air.tell({.kind = AirMessage::Kind::Subscribe, .from = central, .to = peripheral, .flag = on, .uuid = uuid});
        } else {
            air.subscribeLocally(central, peripheral, uuid, on);
        }
        if (on && !published) {
            told(Error{radioErrorAttributeNotFound, "The attribute could not be found."});
        } else {
            told(std::nullopt);
        }
    });
}

// Returns the publisher's own object, the first with that uuid. With toRemote set, whatever lies
// past the presence limits counts as not published, because the other game was never told of it.
std::shared_ptr<Characteristic> Air::publishedCharacteristic(const std::string& radio, const std::string& uuid, bool toRemote) const {
    const auto* services = publishedServices(radio);
    if (services == nullptr) return nullptr;
    // A presence carries the first MAX_SERVICES services with their first MAX_CHARACTERISTICS.
    const size_t serviceLimit = toRemote ? AirMessage::MAX_SERVICES : services->size();
    for (size_t s = 0; s < services->size() && s < serviceLimit; ++s) {
        const auto& characteristics = (*services)[s]->characteristics;
        const size_t limit = toRemote ? AirMessage::MAX_CHARACTERISTICS : characteristics.size();
        for (size_t c = 0; c < characteristics.size() && c < limit; ++c) {
            if (characteristics[c]->uuid == uuid) return characteristics[c];
        }
    }
    return nullptr;
}

// Serves local centrals and, through applyRemote(), remote ones. The delegate is called directly,
// since both callers already run inside a step.
void Air::subscribeLocally(const std::string& central, const std::string& peripheral, const std::string& uuid, bool on) {
    auto manager = peripheralOf(peripheral);
    if (manager == nullptr) return;
    // Only what the peripheral publishes is held: one subscription per characteristic it has. An
    // attempt on anything else is told to the peripheral's delegate, which may refuse it, and
    // leaves nothing behind.
    std::shared_ptr<Characteristic> published = publishedCharacteristic(peripheral, uuid, isRemote(central));
    const Air::Subscription subscription{peripheral, central, uuid};
    // For an unpublished characteristic the insert is skipped, yet changed is true, so each
    // attempt reaches the delegate. A repeated subscription to a published one is no change and
    // stays silent.
    const bool changed = on ? (published == nullptr || subscriptions.insert(subscription).second) : subscriptions.erase(subscription) > 0;
    if (!changed || manager->delegate == nullptr) return;
    if (published == nullptr) published = std::make_shared<Characteristic>(uuid, 0);
    if (on) {
        manager->delegate->centralDidSubscribe(*manager, centralHandle(peripheral, central), published);
    } else {
        manager->delegate->centralDidUnsubscribe(*manager, centralHandle(peripheral, central), published);
    }
}

void PeripheralManager::addService(const std::shared_ptr<Service>& service) {
    if (service == nullptr) return;
    std::weak_ptr<PeripheralManager> weak = shared_from_this();
    air.schedule(0, [this, weak, service] {
        auto self = weak.lock();
        if (self == nullptr) return;
        // A service with the same uuid is replaced, and the new one goes to the end of the list.
        // The order matters for remote radios, which see only the first MAX_SERVICES.
        services.erase(std::remove_if(services.begin(), services.end(), [&](const auto& s) { return s->uuid == service->uuid; }),
                       services.end());
        services.push_back(service);
        // Both calls need the list as it now stands: the first finds what local handles have lost
        // by the change, the second sends the whole list to the other games.
        air.tellHandles(radio, localName, services);
        air.announce(*self);
        if (delegate != nullptr) delegate->didAddService(*self, service, std::nullopt);
    });
}

void PeripheralManager::startAdvertising(const std::string& name, const std::vector<std::string>& serviceUuids) {
    advertising = true;
    // Handles are told only when the name changes, so starting again under the same name causes no
    // name event.
    if (localName != name) air.tellHandles(radio, name, services);
    localName = name;
    advertisedServices = serviceUuids;
    std::weak_ptr<PeripheralManager> weak = shared_from_this();
    // Queued ahead of the discoveries that matchScans() adds below.
    air.schedule(0, [weak] {
        auto self = weak.lock();
        if (self != nullptr && self->delegate != nullptr) self->delegate->didStartAdvertising(*self, std::nullopt);
    });
    air.announce(*this);
    air.matchScans();
}

void PeripheralManager::stopAdvertising() {
    // Links and subscriptions stay as they are. A scan that has already reported this radio does
    // not report it again when it resumes advertising.
    advertising = false;
    air.announce(*this);
}

// Queues one value for the subscribers, or for one of them. False has two meanings: a null
// characteristic or an oversized value is refused for good, while a full queue is followed later
// by isReadyToUpdateSubscribers. With nobody subscribed it queues nothing and normally returns
// true.
bool PeripheralManager::updateValue(const Bytes& value, const std::shared_ptr<Characteristic>& characteristic,
                                    const std::shared_ptr<RemoteCentral>& central) {
    if (characteristic == nullptr || value.size() > Air::MAX_VALUE_BYTES) return false;
    std::vector<std::string> targets;
    // This peripheral's subscribers (or the one central's subscriptions) are one range.
    const std::string only = central != nullptr ? central->getIdentifier() : std::string();
    for (auto it = air.subscriptions.lower_bound(Air::Subscription{radio, only, std::string()});
         it != air.subscriptions.end() && it->peripheral == radio && (central == nullptr || it->central == only); ++it) {
        if (it->characteristic == characteristic->uuid) targets.push_back(it->central);
    }
    // All targets are taken or none. With a queue of 10, 8 in flight and 3 subscribers, 11 exceeds
    // 10 and nobody gets the value, so a retry sends no subscriber a second copy.
    if (inFlight + targets.size() > Air::TRANSMIT_QUEUE) {
        refused = true;
        return false;
    }
    std::weak_ptr<PeripheralManager> weak = shared_from_this();
    const std::string uuid = characteristic->uuid;
    for (const std::string& target : targets) {
        ++inFlight;
        // Each target has its own event with its own copy of the value, so the caller may reuse
        // its buffer at once.
        air.schedule(air.delay, [this, weak, target, uuid, value] {
            auto self = weak.lock();
            if (self == nullptr) return;
            // The slot is given back before any of the returns below. A value that is dropped
            // would otherwise hold its place for ever and the queue would slowly fill.
            --inFlight;
            if (refused) {
                // Cleared with the first slot that comes free, so several refusals in a row lead
                // to one ready event. It is queued, and so comes after this delivery.
                refused = false;
                air.schedule(0, [weak] {
                    auto manager = weak.lock();
                    if (manager != nullptr && manager->delegate != nullptr) manager->delegate->isReadyToUpdateSubscribers(*manager);
                });
            }
            // Asked again at delivery, because the link or the subscription may have ended while
            // the value was under way.
            if (air.subscriptions.count(Air::Subscription{radio, target, uuid}) == 0 || !air.present(target)) return;
            // A rule that returns true loses the value without a word: updateValue() has already
            // returned true and the sender is not told.
            if (air.lossRule && air.lossRule(radio, target, value)) return;
            if (air.isRemote(target)) {
                air.tell({.kind = AirMessage::Kind::Notify, .from = radio, .to = target, .uuid = uuid, .value = value});
                return;
            }
            air.deliverNotification(target, radio, uuid, value);
        });
    }
    return true;
}

void Air::deliverNotification(const std::string& central, const std::string& peripheral, const std::string& uuid, const Bytes& value) {
    auto handle = peripheralHandle(central, peripheral);
    std::shared_ptr<Characteristic> received;
    for (const auto& service : handle->services) {
        for (const auto& c : service->characteristics) {
            // Looks for the object the observer discovered itself, so the game finds the value on
            // the characteristic it holds. If a uuid occurs more than once, the last one found is
            // used.
            if (c->uuid == uuid) received = c;
        }
    }
    // A central can be subscribed without a discovered object on its handle, for example after
    // discoverServices() emptied the list. The value then arrives on a new one.
    if (received == nullptr) received = std::make_shared<Characteristic>(uuid, Characteristic::PROPERTY_NOTIFY);
    // The object is reused for each notification, so a game that wants to keep an earlier value
    // has to copy it.
    received->value = value;
    if (handle->delegate != nullptr) handle->delegate->didUpdateValue(*handle, received, std::nullopt);
}

// ---- radios of other processes

void Air::attach(std::unique_ptr<AirLink> newLink) {
    // What was known came over the old link, so it goes before the new one is in place. The links
    // to remote radios end here too, without a message.
    forgetRemotes();
    link = std::move(newLink);
    // Messages and refusals of the old broker say nothing about the new one, which judges each
    // name afresh.
    early.clear();
    refusedRadios.clear();
    crowdReported = false;
    // Also what makes attaching nullptr final: with no path left, rejoinIfDue() does not join
    // again.
    rejoinPath.clear();
    admitted = false;
    refusedFull = false;
    if (link == nullptr) return;
    for (const auto& [radio, weak] : centrals) {
        if (!weak.expired()) own(radio);
    }
    for (const auto& [radio, weak] : peripherals) {
        if (auto manager = weak.lock()) {
            // The claim has to go out before the presence, since the broker accepts messages only
            // from the process that owns the sender.
            own(radio);
            announce(*manager);
        }
    }
}

// True as soon as the link stands; whether the broker has admitted this game is kept apart in
// admitted.
bool Air::attached() const { return link != nullptr && link->connected(); }

bool Air::waitForRemote(int32_t millis) const { return link != nullptr && link->wait(millis); }

// A copy, which lets forgetRemotes() erase from the map while it goes through the names.
std::vector<std::string> Air::remoteRadios() const {
    std::vector<std::string> radios;
    for (const auto& [radio, remote] : remotes) radios.push_back(radio);
    return radios;
}

// True means that the link took the message, not that the other side received or accepted it.
bool Air::tell(const AirMessage& message) { return link != nullptr && link->send(message); }

// Used when the broker refuses a name of ours. Links between two radios of this process stay, and
// nothing is sent, because the broker passes on nothing from a refused name.
void Air::cutRemoteLinks(const std::string& radio) {
    std::vector<std::pair<std::string, std::string>> all(links.begin(), links.end());
    for (const auto& [central, peripheral] : all) {
        if ((central == radio && isRemote(peripheral)) || (peripheral == radio && isRemote(central))) {
            disconnect(central, peripheral, false);
        }
    }
}

void Air::own(const std::string& radio) {
    claimed.insert(radio);
    // Does not wait. The broker's answer comes as a Claimed message in a later step, whereas
    // claim() blocks for it.
    tell({.kind = AirMessage::Kind::Own, .from = radio});
}

bool Air::roomForRemote() {
    // Callers ask only about names not yet in the map, so radios already known go on being updated
    // when the limit is reached.
    if (remotes.size() < MAX_REMOTE_RADIOS) return true;
    if (!crowdReported) {
        report("the other games on this machine announce more than " + std::to_string(MAX_REMOTE_RADIOS) +
               " radios; those past them are not seen");
    }
    // One report for each link: attach() clears the mark.
    crowdReported = true;
    return false;
}

// Brings the handles of one peripheral up to date after its name or services changed. The handles
// change at once; their delegates hear of it in an event.
void Air::tellHandles(const std::string& radio, const std::string& name, const std::vector<std::shared_ptr<Service>>& published) {
    for (const auto& [key, handle] : peripheralHandles) {
        if (key.second != radio) continue;
        // A service this handle discovered is invalidated when the peripheral publishes it no
        // more, or no more with each characteristic the handle found in it.
        std::vector<std::shared_ptr<Service>> invalidated;
        std::erase_if(handle->services, [&](const std::shared_ptr<Service>& discovered) {
            const auto now = std::find_if(published.begin(), published.end(), [&](const auto& s) { return s->uuid == discovered->uuid; });
            // If a handle found characteristics a and b in a service, publishing a, b and c keeps
            // it, while publishing a and c invalidates it because b is missing. A service whose
            // characteristics were not discovered yet needs only its uuid to remain.
            const bool kept = now != published.end() &&
                              std::all_of(discovered->characteristics.begin(), discovered->characteristics.end(), [&](const auto& c) {
                                  return std::any_of((*now)->characteristics.begin(), (*now)->characteristics.end(),
                                                     [&](const auto& p) { return p->uuid == c->uuid; });
                              });
            if (!kept) invalidated.push_back(discovered);
            return !kept;
        });
        // Compared before the next line overwrites the old name.
        const bool renamed = handle->name != name;
        handle->name = name;
        if (!renamed && invalidated.empty()) continue;
        schedule(0, [weak = std::weak_ptr<RemotePeripheral>(handle), renamed, invalidated] {
            auto self = weak.lock();
            if (self == nullptr || self->delegate == nullptr) return;
            if (renamed) self->delegate->didUpdateName(*self);
            if (!invalidated.empty()) self->delegate->didModifyServices(*self, invalidated);
        });
    }
}

// Sends the full state each time rather than the difference; the receiver replaces all it knew of
// the radio.
void Air::announce(const PeripheralManager& manager) {
    if (link == nullptr) return;
    AirMessage presence;
    presence.kind = AirMessage::Kind::Presence;
    presence.from = manager.radio;
    // Without power the radio is announced as not advertising, whatever the manager's own flag
    // says.
    presence.flag = manager.advertising && present(manager.radio);
    presence.name = manager.localName.substr(0, AirMessage::MAX_TEXT);
    for (const auto& service : manager.services) {
        // The same limits as in publishedCharacteristic() with toRemote set. If the two differed,
        // a remote central could subscribe to something it was not told of, or be denied something
        // it was.
        if (presence.services.size() == AirMessage::MAX_SERVICES) break;
        AirMessage::PublishedService published{service->uuid, service->primary, {}};
        for (const auto& characteristic : service->characteristics) {
            if (published.characteristics.size() == AirMessage::MAX_CHARACTERISTICS) break;
            published.characteristics.push_back({characteristic->uuid, characteristic->properties});
        }
        presence.services.push_back(std::move(published));
    }
    tell(presence);
}

// Null means that the radio is unknown here, an empty list that it publishes nothing. The pointer
// leads into the live list, so it has to be used before anything can change the services.
const std::vector<std::shared_ptr<Service>>* Air::publishedServices(const std::string& radio) const {
    if (const auto manager = peripheralOf(radio)) return &manager->services;
    const auto remote = remotes.find(radio);
    return remote == remotes.end() ? nullptr : &remote->second.services;
}

void Air::forgetRemotes() {
    for (const std::string& radio : remoteRadios()) forgetRemote(radio);
}

void Air::forgetRemote(const std::string& radio) {
    std::vector<std::pair<std::string, std::string>> ended;
    // Collected first, because disconnect() erases from links. The loop variable hides the member
    // of the same name.
    for (const auto& link : links) {
        if (link.first == radio || link.second == radio) ended.push_back(link);
    }
    // Has to come before the handles are erased below: the disconnect events then carry the handle
    // the game already holds instead of a fresh one.
    for (const auto& [central, peripheral] : ended) disconnect(central, peripheral, false);
    remotes.erase(radio);
    for (const auto& [local, weak] : centrals) {
        // A radio that comes back is thereby discovered again by a scan that is still running.
        if (auto central = weak.lock()) central->reported.erase(radio);
    }
    // The handles this air's radios had of it; what the game still holds stays the game's.
    std::erase_if(peripheralHandles, [&](const auto& entry) { return entry.first.second == radio; });
    std::erase_if(centralHandles, [&](const auto& entry) { return entry.first.second == radio; });
}

// What another process says. The broker checks that each message comes from the process that
// owns its sender; what it asks of this process's radios is checked here against the links and
// subscriptions.
void Air::applyRemote(const AirMessage& message) {
    // Joined and Claimed are the broker's own words and are handled before the checks on a sending
    // radio. For Claimed the name in from is one of ours, which the check further down would drop.
    if (message.kind == AirMessage::Kind::Joined) {
        applyJoined(message.flag);
        return;
    }
    if (message.kind == AirMessage::Kind::Claimed) {
        // The broker's word on a radio of ours: refused, it reaches no other game. A word on any
        // other name is no word of a broker.
        if (claimed.count(message.from) == 0) return;
        if (message.flag) {
            // The name has become ours after an earlier refusal.
            refusedRadios.erase(message.from);
        } else if (refusedRadios.insert(message.from).second) {
            report("radio " + AirMessage::printable(message.from) +
                   " is taken by another game on this machine; it cannot reach the other games");
            // Reached only on the first refusal; a repeated one neither reports nor cuts again.
            cutRemoteLinks(message.from);
        }
        return;
    }
    if (peripheralOf(message.from) != nullptr || centralOf(message.from) != nullptr) return;  // a name of ours
    switch (message.kind) {
    case AirMessage::Kind::Presence: {
        if (remotes.count(message.from) == 0 && !roomForRemote()) return;
        RemoteRadio& remote = remotes[message.from];
        remote.advertising = message.flag;
        remote.name = message.name;
        remote.services.clear();
        for (const auto& published : message.services) {
            auto service = std::make_shared<Service>(published.uuid, published.primary);
            for (const auto& characteristic : published.characteristics) {
                service->characteristics.push_back(std::make_shared<Characteristic>(characteristic.uuid, characteristic.properties));
            }
            remote.services.push_back(std::move(service));
        }
        // Handles take the new name and services before matchScans() queues discoveries that pass
        // those same handles to delegates.
        tellHandles(message.from, remote.name, remote.services);
        matchScans();
        break;
    }
    case AirMessage::Kind::Gone:
        forgetRemote(message.from);
        break;
    case AirMessage::Kind::Connect:
        // The request is dropped without an answer, although the other game already counts the
        // link as made. Its later Subscribe is dropped as well, since no link is recorded here.
        if (peripheralOf(message.to) == nullptr || !present(message.to)) return;
        if (remotes.count(message.from) == 0 && !roomForRemote()) return;
        remotes[message.from];  // a central that publishes nothing is known from its first link
        links.insert({message.from, message.to});
        break;
    case AirMessage::Kind::Disconnect:
        // The flag tells which end spoke: if it was the central, from comes first, otherwise the
        // pair is turned round.
        if (message.flag) {
            disconnect(message.from, message.to, false);
        } else {
            disconnect(message.to, message.from, false);
        }
        break;
    case AirMessage::Kind::Subscribe:
        if (links.count({message.from, message.to}) == 0) return;
        subscribeLocally(message.from, message.to, message.uuid, message.flag);
        break;
    case AirMessage::Kind::Notify:
        // A notification sent before the other game heard of an unsubscribe or a disconnect can
        // still arrive; without a matching subscription it is dropped.
        if (subscriptions.count(Subscription{message.from, message.to, message.uuid}) == 0 || centralOf(message.to) == nullptr) return;
        deliverNotification(message.to, message.from, message.uuid, message.value);
        break;
    // Claimed and Joined have returned above, and an Own that arrives here has no effect.
    case AirMessage::Kind::Own:
    case AirMessage::Kind::Claimed:
    case AirMessage::Kind::Joined:
        break;
    }
}

}  // namespace platform::bluetooth
