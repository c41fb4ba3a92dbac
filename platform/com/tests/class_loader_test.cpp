/*
 * Tests the class loader and a server library's entry points with the gauge library in a test
 * install folder. The fixture's tests start with gauge registered and one object alive in gauge_;
 * they cover creation by name and id, refused library paths, the count behind DllCanUnloadNow, and
 * the keys that registration writes and removes. The last test does without the fixture and calls
 * DllRegisterServer from a folder that belongs to no installation.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "dynlib.h"
#include "gauge_fixture.h"
#include "registry.h"

namespace com {
namespace {

using ClassLoaderTest = GaugeFixture;

// The failure codes tell two stages apart. A string that leads to no class id, such as an unknown
// name or an id lacking its last group, gives CO_E_CLASSSTRING; a well-formed id without an entry
// gives REGDB_E_CLASSNOTREG.
TEST_F(ClassLoaderTest, CreatesByProgIdIndependentProgIdAndClassId) {
    const struct {
        std::string name;
        HRESULT expected;
    } cases[] = {
        {gauge::prog_id, S_OK},
        {gauge::independent_prog_id, S_OK},
        {"comtest.gauge.1", S_OK},  // key names compare without case
        {to_string(gauge::clsid), S_OK},
        {"ComTest.Missing.1", CO_E_CLASSSTRING},
        {"", CO_E_CLASSSTRING},
        {"{5C0E2A61-3B1D-4F7A-9E42}", CO_E_CLASSSTRING},
        {"{00000000-1111-2222-3333-444444444444}", REGDB_E_CLASSNOTREG},
    };
    for (const auto& c : cases) {
        ComPtr<IDispatch> object;
        EXPECT_EQ(loader_->create(c.name, object), c.expected) << c.name;
        // The pointer must be set exactly when the call succeeds, so a failure that still hands
        // out an object is caught too.
        EXPECT_EQ(bool(object), c.expected == S_OK) << c.name;
    }
}

// A registry entry alone must not get a library loaded: each path below is registered properly and
// still has to be refused with E_ACCESSDENIED.
TEST_F(ClassLoaderTest, LoadsOnlyKnownServersInsideTheInstallFolder) {
    const std::filesystem::path outside = install_->folder().parent_path() / "outside-gauge";
    std::filesystem::create_directories(outside);
    // A real, loadable server is copied, so a refusal cannot be put down to a missing or broken
    // file. Overwriting tolerates a copy left by an earlier run.
    std::filesystem::copy_file(library_, outside / "gauge.so",
                               std::filesystem::copy_options::overwrite_existing);
    // The link itself lies in bin and only its target is outside, so a check of the path as
    // written would let it through.
    std::filesystem::create_symlink(outside / "gauge.so", install_->bin() / "linked.so");
    const std::filesystem::path renamed = install_->add_library(library_, "other.so");

    platform::Hive classes(install_->classes_hive());
    const struct {
        const char* clsid;
        std::string file;
    } entries[] = {
        {"{11111111-0000-0000-0000-000000000001}", (outside / "gauge.so").string()},
        {"{11111111-0000-0000-0000-000000000002}",
         (install_->bin() / ".." / ".." / ".." / "outside-gauge" / "gauge.so").string()},
        {"{11111111-0000-0000-0000-000000000003}", (install_->bin() / "linked.so").string()},
        {"{11111111-0000-0000-0000-000000000004}", renamed.string()},  // inside, but not a known name
        {"{11111111-0000-0000-0000-000000000005}", "gauge.so"},        // relative
    };
    for (const auto& entry : entries) {
        // Each case has its own class id, so no result can come from an earlier entry.
        // InprocServer32 is enough because the object is created by id, without a ProgID.
        ASSERT_TRUE(classes
                        .set(std::string("CLSID\\") + entry.clsid + "\\InprocServer32", "",
                             platform::RegistryValue::text(entry.file))
                        .ok());
        void* object = nullptr;
        EXPECT_EQ(loader_->create(entry.clsid, IDispatch::iid, &object), E_ACCESSDENIED) << entry.file;
        EXPECT_EQ(object, nullptr);
    }
    // This folder lies beside the install folder, not in it, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

TEST_F(ClassLoaderTest, ServerStaysBusyWhileItsObjectsLive) {
    // The count is kept per loaded library, so this must be the same loaded copy that gauge_ came
    // from. The S_FALSE expected right after the lookup confirms it, as nothing has been created
    // through this handle.
    platform::DynamicLibrary library = platform::DynamicLibrary::open(install_->bin(), "gauge.so", {"gauge"});
    auto can_unload = reinterpret_cast<CanUnloadNowFunction>(library.symbol("DllCanUnloadNow"));
    ASSERT_NE(can_unload, nullptr);
    EXPECT_EQ(can_unload(), S_FALSE);
    // A second reference to the same object, not a second object: dropping gauge_ leaves the count
    // at 1, and only dropping `second` brings it to 0.
    ComPtr<IDispatch> second = gauge_;
    gauge_.reset();
    EXPECT_EQ(can_unload(), S_FALSE);
    second.reset();
    EXPECT_EQ(can_unload(), S_OK);

    // A class factory held, or locked, keeps the library busy as well.
    auto get_class_object = reinterpret_cast<GetClassObjectFunction>(library.symbol("DllGetClassObject"));
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(get_class_object(&gauge::clsid, &IClassFactory::iid, factory.put_void()), S_OK);
    EXPECT_EQ(can_unload(), S_FALSE);
    // The count goes 1 for the factory, 2 with the lock, and back to 1 when the factory is
    // dropped, so the lock alone keeps the library busy.
    factory->LockServer(true);
    factory.reset();
    EXPECT_EQ(can_unload(), S_FALSE);
    ASSERT_EQ(get_class_object(&gauge::clsid, &IClassFactory::iid, factory.put_void()), S_OK);
    // Undoes the lock taken through the first factory, which is gone by now. The count falls from
    // 2 to 1, and to 0 once this factory is dropped.
    factory->LockServer(false);
    void* object = nullptr;
    // Any non-null outer object will do, so the factory passes itself. The refusal comes before an
    // object is made and leaves the count as it was.
    EXPECT_EQ(factory->CreateInstance(factory.get(), IDispatch::iid, &object), CLASS_E_NOAGGREGATION);
    factory.reset();
    EXPECT_EQ(can_unload(), S_OK);

    const Guid unknown = make_guid("{00000000-1111-2222-3333-444444444444}");
    EXPECT_EQ(get_class_object(&unknown, &IClassFactory::iid, &object), CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(ClassLoaderTest, RegistrationWritesTheClassKeysAndUnregistrationRemovesExactlyThem) {
    platform::Hive classes(install_->classes_hive());
    const std::string clsid = to_string(gauge::clsid);
    // An absent value reads as "<missing>", so a lost key shows up as a plain text mismatch
    // instead of an access to an empty optional.
    auto text = [&](const std::string& key, const std::string& name = "") {
        std::optional<platform::RegistryValue> value = classes.get(key, name);
        return value ? value->data() : std::string("<missing>");
    };
    // Registration stores the resolved path, so the expected one is resolved as well; the two
    // could differ if a folder on the way were a link.
    EXPECT_EQ(text("CLSID\\" + clsid + "\\InprocServer32"), std::filesystem::canonical(library_).string());
    EXPECT_EQ(text("CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(text("CLSID\\" + clsid + "\\ProgID"), gauge::prog_id);
    EXPECT_EQ(text("CLSID\\" + clsid + "\\VersionIndependentProgID"), gauge::independent_prog_id);
    EXPECT_EQ(text(std::string(gauge::prog_id) + "\\CLSID"), clsid);
    EXPECT_EQ(text(std::string(gauge::independent_prog_id) + "\\CLSID"), clsid);
    EXPECT_EQ(text(std::string(gauge::independent_prog_id) + "\\CurVer"), gauge::prog_id);
    // Nothing more: in particular no component category that would claim the class safe for scripting.
    std::vector<std::string> class_keys = classes.subkeys("CLSID\\" + clsid);
    // Sorted so that the check does not depend on the order in which the hive lists its keys.
    std::sort(class_keys.begin(), class_keys.end());
    EXPECT_EQ(class_keys, (std::vector<std::string>{"InprocServer32", "ProgID", "VersionIndependentProgID"}));

    // Start again from a hive holding something of its own, register and unregister: the text is unchanged.
    ASSERT_TRUE(install_->hivetool(HIVETOOL, "unregister", library_));
    // Has the shape of a ProgID key but names no class of this library, so unregistering has no
    // reason to touch it.
    ASSERT_TRUE(classes.set("Other.Class.1\\CLSID", "", platform::RegistryValue::text("{X}")).ok());
    std::optional<platform::HiveTree> before = classes.read();
    ASSERT_TRUE(before);
    ASSERT_TRUE(install_->hivetool(HIVETOOL, "register", library_));
    // Proves that registering changed the hive; without this, a tool that did nothing would pass
    // the comparison below.
    EXPECT_NE(classes.read()->serialize(), before->serialize());
    ASSERT_TRUE(install_->hivetool(HIVETOOL, "unregister", library_));
    // The whole text is compared, so damage to the unrelated key would show as well.
    EXPECT_EQ(classes.read()->serialize(), before->serialize());

    ComPtr<IDispatch> object;
    // With the ProgID key gone the name no longer leads to a class id, hence the code for an
    // unknown name and not REGDB_E_CLASSNOTREG.
    EXPECT_EQ(loader_->create(gauge::prog_id, object), CO_E_CLASSSTRING);
}

TEST(ServerRegistration, RefusesALibraryOutsideAnyInstallFolder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path loose =
        std::filesystem::temp_directory_path() / ("loose-gauge-" + std::to_string(::getpid()));
    // If the temporary folder itself lay in an install folder, registering could succeed and write
    // to that installation's hive, so the test steps aside.
    if (!platform::install_folder_of(loose).empty()) GTEST_SKIP() << loose << " lies in an install folder";
    std::filesystem::create_directories(loose);
    std::filesystem::copy_file(GAUGE_LIBRARY, loose / "gauge.so",
                               std::filesystem::copy_options::overwrite_existing);
    {
        // Declared in an inner block so that the handle is gone before the folder with the library
        // file is removed.
        platform::DynamicLibrary loaded = platform::DynamicLibrary::open(loose, "gauge.so", {"gauge"});
        auto register_server = reinterpret_cast<RegisterServerFunction>(loaded.symbol("DllRegisterServer"));
        ASSERT_NE(register_server, nullptr);
        // The entry point passes its own address, which leads to the copy in the loose folder; no
        // install folder is found for it, so the call fails before a hive is opened.
        EXPECT_EQ(register_server(), SELFREG_E_CLASS);
    }
    std::filesystem::remove_all(loose);
}

}  // namespace
}  // namespace com
