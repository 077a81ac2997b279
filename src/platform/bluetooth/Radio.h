#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <vector>

/// A simulated Bluetooth LE radio with the shape of the phone's framework: a peripheral manager
/// that publishes services and advertises, a central manager that scans, connects and
/// subscribes, remote peripheral and central handles, and characteristic values that travel as
/// notifications of at most MAX_VALUE_BYTES bytes through a bounded transmit queue.
///
/// Every event reaches its delegate from Air::step(), on the thread that steps the air (the
/// render thread), never from inside the call that caused it. Faults can be injected: lost and
/// delayed notifications, a link that drops, a device that leaves. Time is the air's injected
/// clock; nothing sleeps.
namespace platform::bluetooth {

class AirLink;
struct AirMessage;

using Bytes = std::vector<uint8_t>;

enum class ManagerState { Unknown, PoweredOff, PoweredOn };

/// An error a callback reports.
struct Error {
    int32_t code = 0;
    std::string description;
};

/// A characteristic: its UUID, properties and, on a remote peripheral, the last notified value.
class Characteristic {
public:
    static constexpr uint32_t PROPERTY_READ = 0x02;
    static constexpr uint32_t PROPERTY_NOTIFY = 0x10;
    Characteristic(std::string uuid, uint32_t properties) : uuid(std::move(uuid)), properties(properties) {}
    std::string uuid;
    uint32_t properties = 0;
    Bytes value;
};

class Service {
public:
    Service(std::string uuid, bool primary) : uuid(std::move(uuid)), primary(primary) {}
    std::string description() const { return "Service[" + uuid + (primary ? ",primary]" : "]"); }
    std::string uuid;
    bool primary = true;
    std::vector<std::shared_ptr<Characteristic>> characteristics;
};

/// An attribute read request.
struct ReadRequest {
    int64_t offset = 0;
    std::optional<Bytes> value;
};

/// An attribute write request: the characteristic, the offset and the value to write.
struct WriteRequest {
    std::string characteristic;
    int64_t offset = 0;
    Bytes value;
};

/// A characteristic's descriptor and its value.
struct Descriptor {
    std::string uuid;
    Bytes value;
};

/// A connection-oriented channel to a peripheral.
struct Channel {
    uint16_t psm = 0;
};

class Air;
class CentralManager;
class PeripheralManager;
class RemotePeripheral;
class RemoteCentral;

class CentralManagerDelegate {
public:
    virtual ~CentralManagerDelegate() = default;
    virtual void didUpdateState(CentralManager& manager) { (void)manager; }
    /// The system hands back the state of a manager it ended (never raised here: nothing is
    /// ended and restored).
    virtual void willRestoreState(CentralManager& manager) { (void)manager; }
    virtual void didDiscoverPeripheral(CentralManager& manager, const std::shared_ptr<RemotePeripheral>& peripheral,
                                       const std::string& advertisedName, int32_t rssi) {
        (void)manager, (void)peripheral, (void)advertisedName, (void)rssi;
    }
    virtual void didConnectPeripheral(CentralManager& manager, const std::shared_ptr<RemotePeripheral>& peripheral) {
        (void)manager, (void)peripheral;
    }
    virtual void didFailToConnectPeripheral(CentralManager& manager, const std::shared_ptr<RemotePeripheral>& peripheral,
                                            const std::optional<Error>& error) {
        (void)manager, (void)peripheral, (void)error;
    }
    virtual void didDisconnectPeripheral(CentralManager& manager, const std::shared_ptr<RemotePeripheral>& peripheral,
                                         const std::optional<Error>& error) {
        (void)manager, (void)peripheral, (void)error;
    }
};

/// The events of one remote peripheral. The air raises the name's and the services' changes, the
/// discoveries, the values notified and the outcome of each notification switch; it has no
/// signal strength readings, included services, writes, descriptors or channels, whose events
/// are never raised here.
class PeripheralDelegate {
public:
    virtual ~PeripheralDelegate() = default;
    /// The peripheral advertises another name (getName() is the new one).
    virtual void didUpdateName(RemotePeripheral& peripheral) { (void)peripheral; }
    /// Services this handle discovered are published no more as they were: they are gone from
    /// getServices(), to be discovered again.
    virtual void didModifyServices(RemotePeripheral& peripheral, const std::vector<std::shared_ptr<Service>>& invalidated) {
        (void)peripheral, (void)invalidated;
    }
    virtual void didUpdateRSSI(RemotePeripheral& peripheral, const std::optional<Error>& error) { (void)peripheral, (void)error; }
    virtual void didReadRSSI(RemotePeripheral& peripheral, int32_t rssi, const std::optional<Error>& error) {
        (void)peripheral, (void)rssi, (void)error;
    }
    virtual void didDiscoverServices(RemotePeripheral& peripheral, const std::optional<Error>& error) { (void)peripheral, (void)error; }
    virtual void didDiscoverIncludedServices(RemotePeripheral& peripheral, const std::shared_ptr<Service>& service,
                                             const std::optional<Error>& error) {
        (void)peripheral, (void)service, (void)error;
    }
    virtual void didDiscoverCharacteristics(RemotePeripheral& peripheral, const std::shared_ptr<Service>& service,
                                            const std::optional<Error>& error) {
        (void)peripheral, (void)service, (void)error;
    }
    /// A notification: the characteristic's value is the notified bytes.
    virtual void didUpdateValue(RemotePeripheral& peripheral, const std::shared_ptr<Characteristic>& characteristic,
                                const std::optional<Error>& error) {
        (void)peripheral, (void)characteristic, (void)error;
    }
    virtual void didWriteValue(RemotePeripheral& peripheral, const std::shared_ptr<Characteristic>& characteristic,
                               const std::optional<Error>& error) {
        (void)peripheral, (void)characteristic, (void)error;
    }
    /// The outcome of setNotifyValue: no error once the switch is made; an error when the link is
    /// gone or the peripheral publishes no such characteristic.
    virtual void didUpdateNotificationState(RemotePeripheral& peripheral, const std::shared_ptr<Characteristic>& characteristic,
                                            const std::optional<Error>& error) {
        (void)peripheral, (void)characteristic, (void)error;
    }
    virtual void didDiscoverDescriptors(RemotePeripheral& peripheral, const std::shared_ptr<Characteristic>& characteristic,
                                        const std::optional<Error>& error) {
        (void)peripheral, (void)characteristic, (void)error;
    }
    virtual void didUpdateDescriptorValue(RemotePeripheral& peripheral, const Descriptor& descriptor, const std::optional<Error>& error) {
        (void)peripheral, (void)descriptor, (void)error;
    }
    virtual void didWriteDescriptorValue(RemotePeripheral& peripheral, const Descriptor& descriptor, const std::optional<Error>& error) {
        (void)peripheral, (void)descriptor, (void)error;
    }
    virtual void isReadyToSendWriteWithoutResponse(RemotePeripheral& peripheral) { (void)peripheral; }
    virtual void didOpenChannel(RemotePeripheral& peripheral, const std::optional<Channel>& channel, const std::optional<Error>& error) {
        (void)peripheral, (void)channel, (void)error;
    }
};

class PeripheralManagerDelegate {
public:
    virtual ~PeripheralManagerDelegate() = default;
    virtual void didUpdateState(PeripheralManager& manager) { (void)manager; }
    /// As the central manager's (never raised here).
    virtual void willRestoreState(PeripheralManager& manager) { (void)manager; }
    virtual void didStartAdvertising(PeripheralManager& manager, const std::optional<Error>& error) { (void)manager, (void)error; }
    virtual void didAddService(PeripheralManager& manager, const std::shared_ptr<Service>& service, const std::optional<Error>& error) {
        (void)manager, (void)service, (void)error;
    }
    virtual void centralDidSubscribe(PeripheralManager& manager, const std::shared_ptr<RemoteCentral>& central,
                                     const std::shared_ptr<Characteristic>& characteristic) {
        (void)manager, (void)central, (void)characteristic;
    }
    virtual void centralDidUnsubscribe(PeripheralManager& manager, const std::shared_ptr<RemoteCentral>& central,
                                       const std::shared_ptr<Characteristic>& characteristic) {
        (void)manager, (void)central, (void)characteristic;
    }
    virtual void didReceiveReadRequest(PeripheralManager& manager, ReadRequest& request) { (void)manager, (void)request; }
    /// Centrals write to characteristics (never raised here: the air has no writes).
    virtual void didReceiveWriteRequests(PeripheralManager& manager, const std::vector<WriteRequest>& requests) {
        (void)manager, (void)requests;
    }
    virtual void isReadyToUpdateSubscribers(PeripheralManager& manager) { (void)manager; }
};

/// Another phone seen as a central by this phone's peripheral manager.
class RemoteCentral {
public:
    explicit RemoteCentral(std::string identifier) : identifier(std::move(identifier)) {}
    const std::string& getIdentifier() const { return identifier; }

private:
    std::string identifier;
};

/// Another phone seen as a peripheral by this phone's central manager.
class RemotePeripheral : public std::enable_shared_from_this<RemotePeripheral> {
public:
    RemotePeripheral(Air& air, std::string observer, std::string identifier, std::string name)
        : air(air), observer(std::move(observer)), identifier(std::move(identifier)), name(std::move(name)) {}
    const std::string& getIdentifier() const { return identifier; }
    const std::string& getName() const { return name; }
    std::string description() const { return "Peripheral[" + identifier + "," + name + "]"; }
    /// Borrowed; the owner clears it before it goes.
    void setDelegate(PeripheralDelegate* newDelegate) { delegate = newDelegate; }
    PeripheralDelegate* getDelegate() const { return delegate; }
    void discoverServices(const std::vector<std::string>& uuids);
    const std::vector<std::shared_ptr<Service>>& getServices() const { return services; }
    void discoverCharacteristics(const std::vector<std::string>& uuids, const std::shared_ptr<Service>& service);
    void setNotifyValue(bool on, const std::shared_ptr<Characteristic>& characteristic);

private:
    friend class Air;
    friend class CentralManager;
    friend class PeripheralManager;
    Air& air;
    std::string observer;
    std::string identifier;
    std::string name;
    PeripheralDelegate* delegate = nullptr;
    std::vector<std::shared_ptr<Service>> services;
};

class CentralManager : public std::enable_shared_from_this<CentralManager> {
public:
    CentralManager(Air& air, std::string radio, CentralManagerDelegate* delegate)
        : air(air), radio(std::move(radio)), delegate(delegate) {}
    ManagerState getState() const { return state; }
    void scanForPeripherals(const std::vector<std::string>& serviceUuids);
    bool isScanning() const { return scanning; }
    void stopScan() { scanning = false; }
    void connect(const std::shared_ptr<RemotePeripheral>& peripheral);
    void cancelPeripheralConnection(const std::shared_ptr<RemotePeripheral>& peripheral);
    const std::string& getRadio() const { return radio; }
    std::string description() const { return "CentralManager[" + radio + "]"; }
    CentralManagerDelegate* getDelegate() const { return delegate; }

private:
    friend class Air;
    friend class RemotePeripheral;
    friend class PeripheralManager;
    Air& air;
    std::string radio;
    CentralManagerDelegate* delegate;
    ManagerState state = ManagerState::Unknown;
    bool scanning = false;
    std::vector<std::string> scanServices;
    std::set<std::string> reported;
};

class PeripheralManager : public std::enable_shared_from_this<PeripheralManager> {
public:
    PeripheralManager(Air& air, std::string radio, PeripheralManagerDelegate* delegate)
        : air(air), radio(std::move(radio)), delegate(delegate) {}
    ManagerState getState() const { return state; }
    void addService(const std::shared_ptr<Service>& service);
    void startAdvertising(const std::string& localName, const std::vector<std::string>& serviceUuids);
    bool isAdvertising() const { return advertising; }
    void stopAdvertising();
    /// Sends the value as a notification to one central, or to every subscriber without one.
    /// False when the transmit queue is full (a ready-to-update event follows once it drains)
    /// or the value is longer than MAX_VALUE_BYTES.
    bool updateValue(const Bytes& value, const std::shared_ptr<Characteristic>& characteristic,
                     const std::shared_ptr<RemoteCentral>& central);
    void respond(const ReadRequest& request, int32_t result) { lastReadResult = result; (void)request; }
    std::optional<int32_t> lastReadResult;
    const std::string& getRadio() const { return radio; }
    PeripheralManagerDelegate* getDelegate() const { return delegate; }

private:
    friend class Air;
    friend class RemotePeripheral;
    friend class CentralManager;
    Air& air;
    std::string radio;
    PeripheralManagerDelegate* delegate;
    ManagerState state = ManagerState::Unknown;
    bool advertising = false;
    std::string localName;
    std::vector<std::string> advertisedServices;
    std::vector<std::shared_ptr<Service>> services;
    size_t inFlight = 0;
    bool refused = false;
};

/// The medium between the simulated phones of one process, and, once a link is attached, the
/// phones of other processes too (AirLink.h): their peripherals are seen, connected and
/// subscribed to as local ones are, their notifications arrive in step(), and they see this
/// process's peripherals. Faults injected here act on this process's side only.
class Air {
public:
    static constexpr size_t MAX_VALUE_BYTES = 20;
    /// Notifications one peripheral manager may have in the air at once.
    static constexpr size_t TRANSMIT_QUEUE = 8;

    /// Messages of other processes one step applies at most: the rest wait for the next steps,
    /// so whatever a program on the broker's socket sends, a step's work is bounded.
    static constexpr size_t MESSAGES_PER_STEP = 64;
    /// Radios of other processes kept at most: as many as a broker relays for (its MAX_CLIENTS
    /// processes of MAX_RADIOS_PER_CLIENT radios each). A radio past them is not seen, with one
    /// line while the link lasts.
    static constexpr size_t MAX_REMOTE_RADIOS = 256;
    /// Messages kept at most while a claim waits for its answer (the broker's replay of every
    /// presence fits many times over); a claim whose answer does not come within them is taken
    /// as unanswered.
    static constexpr size_t MAX_EARLY_MESSAGES = 1024;

    explicit Air(std::function<int64_t()> clock);
    ~Air();
    Air(const Air&) = delete;
    Air& operator=(const Air&) = delete;

    /// A phone's radio is known by its identifier, the same for every other phone.
    std::shared_ptr<CentralManager> createCentralManager(const std::string& radio, CentralManagerDelegate* delegate);
    std::shared_ptr<PeripheralManager> createPeripheralManager(const std::string& radio, PeripheralManagerDelegate* delegate);

    /// Delivers every event that is due by the clock, in order, also those that become due on the
    /// way. Returns how many ran.
    int step();
    /// Whether events wait (due or not).
    bool idle() const { return events.empty(); }

    /// What the air keeps now: links, subscriptions, remote handles, radios of other processes and
    /// events waiting. A radio of another process holds at most one link to each of this
    /// process's peripherals and a subscription to each characteristic they announce, and all of
    /// it (handles included) is forgotten when that radio goes.
    struct Held {
        size_t links = 0;
        size_t subscriptions = 0;
        size_t handles = 0;
        size_t remoteRadios = 0;
        size_t events = 0;
    };
    Held held() const;

    // Faults.
    /// Every notification arrives this many milliseconds after it was sent.
    void setNotificationDelay(int64_t millis) { delay = millis; }
    /// Notifications for which the rule answers true are lost (from radio, to radio, value).
    void setLossRule(std::function<bool(const std::string&, const std::string&, const Bytes&)> rule) { lossRule = std::move(rule); }
    /// The link between two phones drops: both lose their connection and subscriptions, with
    /// disconnection and unsubscription events.
    void dropLink(const std::string& a, const std::string& b);
    /// The phone goes away: every link to it drops and it is no longer seen or reachable.
    void leave(const std::string& radio);
    /// The phone's Bluetooth is switched off (as leave) or on again; its managers report the new
    /// state.
    void setPowered(const std::string& radio, bool on);

    int64_t now() const { return clock(); }
    /// The managers of a radio of this process, null for none (tests reach a phone's through it).
    std::shared_ptr<CentralManager> centralManager(const std::string& radio) const { return centralOf(radio); }
    std::shared_ptr<PeripheralManager> peripheralManager(const std::string& radio) const { return peripheralOf(radio); }

    /// Joins the radios of other processes through `link`; radios made before and after are
    /// announced to them. Null detaches. A join counts once the broker admits it (its Joined
    /// answer, read in step()). A link that is lost after that (the broker's host ended, or the
    /// broker let this process go) is joined again on the same socket in step() at once; a join
    /// that fails (no broker, one that is full, or one that closes before admitting) is tried
    /// again after REJOIN_MILLIS of the air's clock, the wait doubling with each failure up to
    /// MAX_REJOIN_MILLIS. A full broker is logged once, until something else happens.
    void attach(std::unique_ptr<AirLink> link);
    /// Whether a link to other processes is attached and up (admitted or still waiting for the
    /// broker's answer).
    bool attached() const;
    static constexpr int64_t REJOIN_MILLIS = 2000;
    static constexpr int64_t MAX_REJOIN_MILLIS = 60000;
    /// Claims `radio` at the broker and waits at most `millis` for the answer: false when another
    /// process owns the name (or this one owns as many radios as the broker allows), true when it
    /// is this process's, and also when nothing answers (no link, a broker that does not answer
    /// claims, or one that sends MAX_EARLY_MESSAGES first). What arrives meanwhile is kept for the
    /// next steps.
    bool claim(const std::string& radio, int32_t millis = 2000);
    /// Whether the broker refused `radio` to this process: another process claimed it first. Such
    /// a radio reaches no other process: its connections to them fail, and links it had to them
    /// end (with their events), until the broker grants it.
    bool refused(const std::string& radio) const { return refusedRadios.count(radio) != 0; }
    /// Where the air's lines go (a refused radio, a lost link); stderr without one.
    void setLog(std::function<void(const std::string&)> sink) { log = std::move(sink); }
    /// The radios of other processes known now.
    std::vector<std::string> remoteRadios() const;
    /// Waits at most `millis` for word from another process (a test's way of waiting for the
    /// other game without sleeping); whether some arrived.
    bool waitForRemote(int32_t millis) const;

private:
    friend class RemotePeripheral;
    friend class CentralManager;
    friend class PeripheralManager;

    struct Event {
        int64_t due;
        uint64_t order;
        std::function<void()> run;
    };
    /// The order of `events`, a heap whose front is the next event due.
    static bool laterEvent(const Event& a, const Event& b) { return std::tie(a.due, a.order) > std::tie(b.due, b.order); }
    /// Subscriptions are ordered by peripheral, then central: a peripheral's subscribers and one
    /// link's subscriptions are ranges.
    struct Subscription {
        std::string peripheral;  // the radio publishing the characteristic
        std::string central;     // the subscribing radio
        std::string characteristic;
        bool operator<(const Subscription& o) const {
            return std::tie(peripheral, central, characteristic) < std::tie(o.peripheral, o.central, o.characteristic);
        }
    };

    void schedule(int64_t after, std::function<void()> run);
    /// The manager's power state as the radio has it now, reported to its delegate.
    template <typename Manager>
    void reportPowerState(std::weak_ptr<Manager> manager);
    std::shared_ptr<CentralManager> centralOf(const std::string& radio) const;
    std::shared_ptr<PeripheralManager> peripheralOf(const std::string& radio) const;
    std::shared_ptr<RemotePeripheral> peripheralHandle(const std::string& observer, const std::string& target);
    std::shared_ptr<RemoteCentral> centralHandle(const std::string& observer, const std::string& target);
    /// The characteristic `uuid` that `radio`'s peripheral publishes, null when it publishes none
    /// such. A radio of another process reaches only what the peripheral announces to it.
    std::shared_ptr<Characteristic> publishedCharacteristic(const std::string& radio, const std::string& uuid, bool toRemote) const;
    void matchScans();
    bool present(const std::string& radio) const { return gone.count(radio) == 0; }
    /// Ends a link with its events on this side; `tell` also tells a remote end.
    void disconnect(const std::string& central, const std::string& peripheral, bool tell = true);
    /// What a local or remote peripheral publishes; null for an unknown one.
    const std::vector<std::shared_ptr<Service>>* publishedServices(const std::string& radio) const;
    bool reachable(const std::string& radio) const { return peripheralOf(radio) != nullptr || remotes.count(radio) != 0; }
    bool isRemote(const std::string& radio) const { return remotes.count(radio) != 0 && peripheralOf(radio) == nullptr && centralOf(radio) == nullptr; }
    /// Sends to the other processes; false when there is no link or it is lost.
    bool tell(const AirMessage& message);
    void report(const std::string& line) const;
    /// Ends every link between `radio` and a radio of another process, with the events here.
    void cutRemoteLinks(const std::string& radio);
    void rejoinIfDue();
    /// The link's end before the broker admitted it: the next join waits, longer each time.
    void joinFailed(bool full);
    /// The broker's answer to this air's join.
    void applyJoined(bool admittedNow);
    void own(const std::string& radio);
    void announce(const PeripheralManager& manager);
    /// Tells the handles of `radio`'s peripheral of a new advertised name, and those that
    /// discovered services of it of the services published no more as they were.
    void tellHandles(const std::string& radio, const std::string& name, const std::vector<std::shared_ptr<Service>>& published);
    void applyRemote(const AirMessage& message);
    /// Whether a radio of another process not known yet may be kept (MAX_REMOTE_RADIOS).
    bool roomForRemote();
    /// Runs the local events due by the clock, also those that become due on the way.
    int runDueEvents();
    void forgetRemotes();
    /// Ends every link of a radio of another process that went, and forgets all this air kept of
    /// it: its presence, its scan report and its handles.
    void forgetRemote(const std::string& radio);
    void subscribeLocally(const std::string& central, const std::string& peripheral, const std::string& uuid, bool on);
    void deliverNotification(const std::string& central, const std::string& peripheral, const std::string& uuid, const Bytes& value);

    std::function<int64_t()> clock;
    /// A heap by laterEvent.
    std::vector<Event> events;
    uint64_t nextOrder = 0;
    int64_t delay = 0;
    std::function<bool(const std::string&, const std::string&, const Bytes&)> lossRule;
    std::map<std::string, std::weak_ptr<CentralManager>> centrals;
    std::map<std::string, std::weak_ptr<PeripheralManager>> peripherals;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<RemotePeripheral>> peripheralHandles;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<RemoteCentral>> centralHandles;
    /// (central radio, peripheral radio) pairs with a connection.
    std::set<std::pair<std::string, std::string>> links;
    std::set<Subscription> subscriptions;
    std::set<std::string> gone;

    /// A radio of another process: its advertising and what it publishes.
    struct RemoteRadio {
        bool advertising = false;
        std::string name;
        std::vector<std::shared_ptr<Service>> services;
    };
    std::map<std::string, RemoteRadio> remotes;
    std::unique_ptr<AirLink> link;
    /// Messages that arrived while a claim waited for its answer, for the next steps.
    std::vector<AirMessage> early;
    /// The radios this air told the broker it owns: the only ones its refusals may name.
    std::set<std::string> claimed;
    std::set<std::string> refusedRadios;
    /// The socket of a link that was lost, and when to try joining it again.
    std::string rejoinPath;
    int64_t rejoinAt = 0;
    int64_t rejoinWait = REJOIN_MILLIS;
    /// The link's join: admitted by the broker, or refused as full.
    bool admitted = false;
    bool refusedFull = false;
    /// Whether a link was ever admitted, whether a line said this air is apart from the other
    /// games, and whether the last one said the broker is full.
    bool everAdmitted = false;
    bool apart = false;
    bool fullReported = false;
    /// Whether a line said that the other games announce more radios than this air keeps.
    bool crowdReported = false;
    std::function<void(const std::string&)> log;
};

}  // namespace platform::bluetooth
