/*
 * Tests run-time reflection over C++ types that describe themselves. Each sample type has a static
 * describe function that tells a builder its name, kind, base types and members; the tests then
 * work from the resulting descriptors, which they compare by address. Fields, constructors and
 * methods are looked up through a descriptor and used on objects passed as a pointer paired with a
 * descriptor, with values travelling in boxes. Failures are checked by their exact message, so a
 * changed wording breaks these tests.
 */
#include "doz/utils/reflect/ClassReflection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "doz/utils/Exceptions.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/reflect/ArrayReflection.h"
#include "doz/utils/reflect/TypeBuilder.h"

namespace doz::utils::reflect {
namespace {

// Serves as an annotation: Account carries it, and the tests look for it there and on the
// subclass.
struct Marker {
    static void describe(TypeBuilder<Marker>& t) { t.name("test.reflect.Marker").annotationType(); }
};

// Described as an interface, which the tests expect to count as abstract too, so it can't be
// instantiated.
struct Named {
    virtual ~Named() = default;
    virtual std::string label() const = 0;
    static void describe(TypeBuilder<Named>& t) { t.name("test.reflect.Named").interfaceType(); }
};

// The main sample, with one field for each kind of access the tests tell apart. The modifiers
// given in describe are what reflection goes by, not the C++ access: balance is public in C++ but
// described as private.
class Account : public Named {
public:
    Account() = default;
    explicit Account(std::string owner) : owner(std::move(owner)) {}

    std::string owner;
    int64_t balance = 0;
    ObjectMap<std::string, int32_t> limits;
    std::shared_ptr<Account> parent;
    // Shared by the whole process, so a value set by one test stays for the next.
    static inline int32_t created = 0;

    std::string label() const override { return owner + ":" + std::to_string(balance); }
    int64_t deposit(int32_t amount) {
        // Throws before the balance changes; the method test uses this to see how a failing call
        // is reported.
        if (amount < 0) throw std::invalid_argument("negative");
        balance += amount;
        return balance;
    }

    // The order of the field calls is the order in which the declared fields are listed. secret
    // gets modifiers 0, which reads back as default access. As a member function, this can name
    // the private field secret. Only the constructor taking a string is described, yet the tests
    // expect two, so the default constructor is there without being named.
    static void describe(TypeBuilder<Account>& t) {
        t.name("test.reflect.Account")
            .implements<Named>()
            .annotate(typeOf<Marker>(), true)
            .constructor<std::string>()
            .field("owner", &Account::owner)
            .field("balance", &Account::balance, Modifier::Private)
            .field("limits", &Account::limits, Modifier::Protected | Modifier::Deprecated)
            .field("secret", &Account::secret, 0)
            .field("parent", &Account::parent, Modifier::Public | Modifier::Transient)
            .staticField("created", &Account::created)
            .method("deposit", &Account::deposit)
            .method("label", &Account::label, Modifier::Public | Modifier::Deprecated);
    }

private:
    int32_t secret = 42;
};

struct Savings : Account {
    float rate = 0.5f;
    // The part after the $ becomes the simple name, "Savings". The tests expect a type marked with
    // member() to count as both a member class and a static class. Only rate is described here;
    // the rest is found through the super type.
    static void describe(TypeBuilder<Savings>& t) { t.name("test.reflect.Account$Savings").super<Account>().member().field("rate", &Savings::rate); }
};

// The C++ default constructor is public, but it is described as private, so reflection has to
// refuse it until access is granted.
struct Hidden {
    int32_t value = 1;
    static void describe(TypeBuilder<Hidden>& t) { t.name("test.reflect.Hidden").defaultConstructor(Modifier::Private).field("value", &Hidden::value); }
};

// Runs the call and returns a copy of the exception, so the caller can check its message and cause
// after the handler has ended. Other exception types pass through. If nothing is thrown, the test
// is marked as failed and a stand-alone exception with the text "none" is returned.
template <typename F>
ReflectionException reflectionFailure(F&& f) {
    try {
        f();
    } catch (const ReflectionException& e) {
        return e;
    }
    ADD_FAILURE() << "no ReflectionException";
    return ReflectionException("none");
}

TEST(ClassReflectionTest, NamesKindsAndHierarchy) {
    const TypeDescriptor& savings = registerType<Savings>();
    const TypeDescriptor& account = typeOf<Account>();
    // Compares addresses: the lookup by name must give the same descriptor, not an equal copy.
    EXPECT_EQ(&ClassReflection::forName("test.reflect.Account$Savings"), &savings);
    EXPECT_EQ(ClassReflection::getSimpleName(savings), "Savings");
    EXPECT_TRUE(ClassReflection::isMemberClass(savings));
    EXPECT_TRUE(ClassReflection::isStaticClass(savings));
    EXPECT_TRUE(ClassReflection::isAssignableFrom(account, savings));
    EXPECT_TRUE(ClassReflection::isAssignableFrom(typeOf<Named>(), savings));
    EXPECT_FALSE(ClassReflection::isAssignableFrom(savings, account));
    // Assignability between number types is exact, although setting a 64-bit field from a 32-bit
    // value does widen it.
    EXPECT_FALSE(ClassReflection::isAssignableFrom(typeOf<int64_t>(), typeOf<int32_t>()));
    EXPECT_TRUE(ClassReflection::isInterface(typeOf<Named>()));
    EXPECT_TRUE(ClassReflection::isAbstract(typeOf<Named>()));
    EXPECT_TRUE(ClassReflection::isPrimitive(typeOf<int32_t>()));
    EXPECT_FALSE(ClassReflection::isPrimitive(typeOf<std::string>()));
    EXPECT_TRUE(ClassReflection::isArray(typeOf<std::vector<int32_t>>()));
    EXPECT_EQ(ClassReflection::getComponentType(typeOf<std::vector<int32_t>>()), &typeOf<int32_t>());
    EXPECT_EQ(ClassReflection::getComponentType(account), nullptr);
    EXPECT_EQ(ClassReflection::getInterfaces(account), (std::vector<const TypeDescriptor*>{&typeOf<Named>()}));
    EXPECT_EQ(ClassReflection::toString(typeOf<Named>()), "interface test.reflect.Named");

    Savings object;
    EXPECT_TRUE(ClassReflection::isInstance(account, ObjectRef{&object, &savings}));
    // A null object is not an instance even of the type it is labelled with.
    EXPECT_FALSE(ClassReflection::isInstance(savings, ObjectRef{nullptr, &savings}));
}

TEST(ClassReflectionTest, ForNameUnknown) {
    const auto e = reflectionFailure([] { ClassReflection::forName("no.Such"); });
    EXPECT_STREQ(e.what(), "Class not found: no.Such");
}

TEST(ClassReflectionTest, DeclaredFieldsInOrderWithModifiers) {
    const TypeDescriptor& account = typeOf<Account>();
    std::vector<std::string> names;
    for (const Field& f : ClassReflection::getDeclaredFields(account)) names.push_back(f.getName());
    EXPECT_EQ(names, (std::vector<std::string>{"owner", "balance", "limits", "secret", "parent", "created"}));
    EXPECT_TRUE(ClassReflection::getDeclaredField(account, "secret").isDefaultAccess());
    EXPECT_FALSE(ClassReflection::getDeclaredField(account, "balance").isDefaultAccess());
    EXPECT_TRUE(ClassReflection::getDeclaredField(account, "parent").isTransient());
    EXPECT_TRUE(ClassReflection::getDeclaredField(account, "created").isStatic());
    // The Deprecated modifier shows up as an annotation, with no annotate call for it.
    EXPECT_TRUE(ClassReflection::getDeclaredField(account, "limits").isAnnotationPresent(typeOf<DeprecatedAnnotation>()));
    // For a shared_ptr field, the type is that of the object pointed to.
    EXPECT_EQ(&ClassReflection::getDeclaredField(account, "parent").getType(), &account);

    std::vector<std::string> publicNames;
    for (const Field& f : ClassReflection::getFields(registerType<Savings>())) publicNames.push_back(f.getName());
    // Public fields only, the subclass's own first and then the inherited ones in their order.
    // balance (private), limits (protected) and secret (default access) drop out.
    EXPECT_EQ(publicNames, (std::vector<std::string>{"rate", "owner", "parent", "created"}));
    // The field exists but isn't public, and the message is the same as for a name that doesn't
    // exist.
    EXPECT_STREQ(reflectionFailure([&] { ClassReflection::getField(account, "balance"); }).what(),
                 "Field not found: balance, for class: test.reflect.Account");
    EXPECT_STREQ(reflectionFailure([&] { ClassReflection::getDeclaredField(account, "nope"); }).what(),
                 "Field not found: nope, for class: test.reflect.Account");
}

TEST(ClassReflectionTest, ElementTypes) {
    const Field limits = ClassReflection::getDeclaredField(typeOf<Account>(), "limits");
    // Index 0 is the map's key type and index 1 its value type. An index past the last type
    // argument gives null, as does a field whose type has none, but a negative index throws.
    EXPECT_EQ(limits.getElementType(0), &typeOf<std::string>());
    EXPECT_EQ(limits.getElementType(1), &typeOf<int32_t>());
    EXPECT_EQ(limits.getElementType(2), nullptr);
    const Field owner = ClassReflection::getDeclaredField(typeOf<Account>(), "owner");
    EXPECT_EQ(owner.getElementType(0), nullptr);
    EXPECT_THROW(owner.getElementType(-1), IndexOutOfBoundsException);
}

TEST(ClassReflectionTest, FieldGetAndSet) {
    Account account("ann");
    // Pairs the object's address with its descriptor, so what is set through a field is seen in
    // the local object.
    const ObjectRef ref{&account, &typeOf<Account>()};
    const Field owner = ClassReflection::getDeclaredField(typeOf<Account>(), "owner");
    EXPECT_EQ(std::get<std::string>(owner.get(ref)), "ann");
    owner.set(ref, std::string("bo"));
    EXPECT_EQ(account.owner, "bo");

    Field balance = ClassReflection::getDeclaredField(typeOf<Account>(), "balance");
    // Finding a private field is allowed, but reading it is refused until access is granted on
    // this Field.
    EXPECT_STREQ(reflectionFailure([&] { balance.get(ref); }).what(), "Illegal access to field: balance");
    balance.setAccessible(true);
    balance.set(ref, int32_t{7});  // widened to the 64-bit field
    EXPECT_EQ(std::get<int64_t>(balance.get(ref)), 7);
    // A number has no null state, so an empty box is refused.
    EXPECT_STREQ(reflectionFailure([&] { balance.set(ref, Boxed()); }).what(), "Argument not valid for field: balance");
    // Widening is accepted, but a fraction is not cut down to fit an integer field.
    EXPECT_STREQ(reflectionFailure([&] { balance.set(ref, 1.5); }).what(), "Argument not valid for field: balance");

    const Field parent = ClassReflection::getDeclaredField(typeOf<Account>(), "parent");
    auto boss = std::make_shared<Savings>();
    registerType<Savings>();
    // The pointer is boxed as an Account but holds a Savings. The handle read back must name
    // Savings, so the type is that of the actual object, not the declared one. Savings is
    // registered before this step.
    parent.set(ref, box(std::shared_ptr<Account>(boss)));
    EXPECT_EQ(account.parent.get(), boss.get());
    const auto held = std::get<ObjectHandle>(parent.get(ref));
    EXPECT_EQ(held.type, &typeOf<Savings>());
    EXPECT_EQ(held.object.get(), static_cast<void*>(boss.get()));
    // An empty box clears a pointer field, unlike the number field above, which refuses it.
    parent.set(ref, Boxed());
    EXPECT_EQ(account.parent, nullptr);

    Hidden other;
    // The descriptor in the reference is checked before the field is read; Hidden is unrelated to
    // Account.
    const auto e = reflectionFailure([&] { owner.get(ObjectRef{&other, &typeOf<Hidden>()}); });
    EXPECT_STREQ(e.what(), "Object is not an instance of class test.reflect.Account");

    const Field created = ClassReflection::getDeclaredField(typeOf<Account>(), "created");
    // A static field belongs to no object, so an empty reference is enough.
    created.set(ObjectRef{}, int32_t{3});
    EXPECT_EQ(Account::created, 3);
}

TEST(ClassReflectionTest, SubtypeFieldsThroughBase) {
    Savings savings;
    savings.owner = "sub";
    const ObjectRef ref{&savings, &registerType<Savings>()};
    // A field found on the base works on a subclass object, because Savings names Account as its
    // super type.
    EXPECT_EQ(std::get<std::string>(ClassReflection::getDeclaredField(typeOf<Account>(), "owner").get(ref)), "sub");
    EXPECT_EQ(std::get<float>(ClassReflection::getDeclaredField(typeOf<Savings>(), "rate").get(ref)), 0.5f);
}

TEST(ClassReflectionTest, Constructors) {
    const TypeDescriptor& hidden = typeOf<Hidden>();
    // This lookup sees public constructors only, so the private one counts as not found. The
    // declared lookup below does find it, but using it still fails until access is granted.
    EXPECT_STREQ(reflectionFailure([&] { ClassReflection::getConstructor(hidden, {}); }).what(),
                 "Constructor not found for class: test.reflect.Hidden");
    Constructor c = ClassReflection::getDeclaredConstructor(hidden, {});
    EXPECT_STREQ(reflectionFailure([&] { c.newInstance(); }).what(), "Could not instantiate instance of class: test.reflect.Hidden");
    c.setAccessible(true);
    // The new object comes back untyped, so it is cast to its real type. The temporary handle that
    // owns it lives to the end of this statement, which covers the read.
    EXPECT_EQ(static_cast<Hidden*>(c.newInstance().object.get())->value, 1);
    // Access was granted on the Constructor object above and nowhere else, so creating the type
    // directly is still refused.
    EXPECT_STREQ(reflectionFailure([&] { ClassReflection::newInstance(hidden); }).what(),
                 "Could not instantiate instance of class: test.reflect.Hidden");
    EXPECT_STREQ(reflectionFailure([&] { ClassReflection::newInstance(typeOf<Named>()); }).what(),
                 "Could not instantiate instance of class: test.reflect.Named");

    const Constructor withOwner = ClassReflection::getConstructor(typeOf<Account>(), {&typeOf<std::string>()});
    const Boxed args[] = {std::string("zed")};
    EXPECT_EQ(static_cast<Account*>(withOwner.newInstance(args).object.get())->owner, "zed");
    // The argument count is right but the type is wrong: a number where the constructor takes a
    // string.
    const Boxed wrong[] = {int32_t{1}};
    EXPECT_STREQ(reflectionFailure([&] { withOwner.newInstance(wrong); }).what(),
                 "Illegal argument(s) supplied to constructor for class: test.reflect.Account");
    // The described string constructor plus the default one.
    EXPECT_EQ(ClassReflection::getConstructors(typeOf<Account>()).size(), 2u);
}

TEST(ClassReflectionTest, Methods) {
    Account account("al");
    const ObjectRef ref{&account, &typeOf<Account>()};
    // The parameter types are part of the lookup, so the same name with an empty list is reported
    // below as not found.
    const Method deposit = ClassReflection::getMethod(typeOf<Account>(), "deposit", {&typeOf<int32_t>()});
    const Boxed five[] = {int32_t{5}};
    // The balance starts at 0, so depositing 5 returns 5, boxed as the 64-bit return type and not
    // as the 32-bit argument type.
    EXPECT_EQ(std::get<int64_t>(deposit.invoke(ref, five)), 5);
    EXPECT_EQ(deposit.getReturnType(), &typeOf<int64_t>());
    const Boxed negative[] = {int32_t{-1}};
    // An exception thrown inside the method is wrapped: the outer message names the method and the
    // original is kept as the cause. Wrong arguments get a different message, as the check below
    // shows.
    const auto failed = reflectionFailure([&] { deposit.invoke(ref, negative); });
    EXPECT_STREQ(failed.what(), "Exception occurred in method: deposit");
    EXPECT_EQ(RarIvedeziZeredoruv::messageOf(failed.cause()), "negative");
    EXPECT_STREQ(reflectionFailure([&] { deposit.invoke(ref); }).what(), "Illegal argument(s) supplied to method: deposit");
    EXPECT_STREQ(reflectionFailure([&] { ClassReflection::getMethod(typeOf<Account>(), "deposit", {}); }).what(),
                 "Method not found: deposit, for class: test.reflect.Account");
    Savings savings;
    savings.owner = "s";
    // label is described only on Account and is found through the super type; the list of methods
    // declared by Savings itself stays empty.
    const Method label = ClassReflection::getMethod(registerType<Savings>(), "label", {});
    // The owner "s", a colon and the untouched balance 0 make "s:0".
    EXPECT_EQ(std::get<std::string>(label.invoke(ObjectRef{&savings, &typeOf<Savings>()})), "s:0");
    EXPECT_TRUE(ClassReflection::getDeclaredMethods(typeOf<Savings>()).empty());
    EXPECT_TRUE(label.isAnnotationPresent(typeOf<DeprecatedAnnotation>()));
    EXPECT_FALSE(label.isPublic() && deposit.isAnnotationPresent(typeOf<DeprecatedAnnotation>()));
    EXPECT_EQ(label.getDeclaredAnnotations().size(), 1u);
}

TEST(ClassReflectionTest, Annotations) {
    const TypeDescriptor& marker = typeOf<Marker>();
    EXPECT_TRUE(ClassReflection::isAnnotation(marker));
    EXPECT_TRUE(ClassReflection::isAnnotationPresent(typeOf<Account>(), marker));
    // The subclass has the annotation by inheritance, which the true passed to annotate in
    // Account's description asks for. Its own declared list stays empty.
    EXPECT_TRUE(ClassReflection::isAnnotationPresent(registerType<Savings>(), marker));
    EXPECT_TRUE(ClassReflection::getDeclaredAnnotations(typeOf<Savings>()).empty());
    const auto declared = ClassReflection::getDeclaredAnnotation(typeOf<Account>(), marker);
    // Stops the test here if it is empty, as the lines below dereference it.
    ASSERT_TRUE(declared.has_value());
    EXPECT_EQ(&declared->getAnnotationType(), &marker);
    // Asking the annotation for a type other than its own gives an empty result.
    EXPECT_FALSE(declared->getAnnotation(typeOf<DeprecatedAnnotation>()).has_value());
}

TEST(ClassReflectionTest, Arrays) {
    const ObjectHandle ints = ArrayReflection::newInstance(typeOf<int32_t>(), 3);
    // A reflected array is a std::vector of the element type, here with its elements set to zero.
    EXPECT_EQ(*static_cast<std::vector<int32_t>*>(ints.object.get()), (std::vector<int32_t>{0, 0, 0}));
    // A 16-bit value is widened to the 32-bit element, and 9 is read back as a 32-bit number.
    ArrayReflection::set(ints.ref(), 1, int16_t{9});
    EXPECT_EQ(std::get<int32_t>(ArrayReflection::get(ints.ref(), 1)), 9);
    // The length is 3, so valid indexes run from 0 to 2.
    EXPECT_THROW(ArrayReflection::get(ints.ref(), 3), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(ArrayReflection::set(ints.ref(), 0, std::string("x")), IllegalArgumentException);

    const ObjectHandle accounts = ArrayReflection::newInstance(typeOf<Account>(), 2);
    EXPECT_EQ(ArrayReflection::getLength(accounts.ref()), 2);
    const ObjectHandle flags = ArrayReflection::newInstance(typeOf<bool>(), 1);
    ArrayReflection::set(flags.ref(), 0, true);
    EXPECT_TRUE(std::get<bool>(ArrayReflection::get(flags.ref(), 0)));
    EXPECT_THROW(ArrayReflection::newInstance(typeOf<int32_t>(), -1), IllegalArgumentException);
    Account notArray;
    // The object is valid, but its descriptor is not an array type, so asking for a length is
    // refused as a bad argument.
    EXPECT_THROW(ArrayReflection::getLength(ObjectRef{&notArray, &typeOf<Account>()}), IllegalArgumentException);
}

}  // namespace
}  // namespace doz::utils::reflect
