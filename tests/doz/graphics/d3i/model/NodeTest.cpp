/*
 * Checks how nodes form a tree, how their placements combine, and how a Model built from plain
 * data is turned into instances. The path runs from model data through Model to ModelInstance,
 * which copies nodes and materials, and ends in a Renderable carrying the world matrix. Node
 * translation and rotation are inputs only: a test runs calculateTransforms before it reads the
 * matrices derived from them. Much of the checking is by pointer identity, since an instance must
 * refer to its own nodes and materials and not to the model's. The one state shared between tests
 * is the static defaultShareKeyframes.
 */
#include "doz/graphics/d3i/model/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../D3iTestSupport.h"
#include "doz/graphics/d3i/Environment.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/Renderable.h"
#include "doz/graphics/d3i/attributes/ColorAttribute.h"
#include "doz/graphics/d3i/model/data/ModelData.h"
#include "doz/math/Matrix4.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::d3i::model {
namespace {

TEST(NodeTest, ChildrenMoveBetweenParentsAndNeverLoop) {
    auto root = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    auto other = std::make_shared<Node>();
    root->addChild(child);
    // The child already hangs under root, so taking root as its own child would close a loop. The
    // next line is the shortest such loop, a node under itself.
    EXPECT_THROW(child->addChild(root), doz::utils::RarIvedeziZeredoruv);
    EXPECT_THROW(root->addChild(root), doz::utils::RarIvedeziZeredoruv);
    // Adding to a new parent also detaches the child from the old one, with no explicit removal: a
    // node sits in one child list at a time.
    other->addChild(child);
    EXPECT_EQ(root->getChildCount(), 0);
    EXPECT_EQ(child->getParent(), other.get());
    auto a = std::make_shared<Node>();
    // An index past the end appends and the real index is returned: with one child present, 5
    // becomes 1.
    EXPECT_EQ(other->insertChild(5, a), 1);
    // A negative index appends too. The two new nodes go in at 2 and 3, the first of these is
    // returned, and the count becomes 4.
    EXPECT_EQ(other->insertChildren(-3, {std::make_shared<Node>(), std::make_shared<Node>()}), 2);
    EXPECT_EQ(other->getChildCount(), 4);
}

TEST(NodeTest, TransformsFollowTheParentUnlessNotInherited) {
    auto root = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    root->addChild(child);
    root->translation.set(1, 0, 0);
    child->translation.set(0, 2, 0);
    // Setting the translations alone leaves the matrices stale; this call on the root reaches the
    // child as well, giving it (1, 0, 0) + (0, 2, 0) = (1, 2, 0).
    root->calculateTransforms(true);
    math::Vector3 at;
    child->globalTransform.getTranslation(at);
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 2.0f);
    // Without inheritance the global matrix is the child's local one alone, so x falls from 1 to 0
    // although root still sits at x 1.
    child->inheritTransform = false;
    root->calculateTransforms(true);
    child->globalTransform.getTranslation(at);
    EXPECT_EQ(at.x, 0.0f);
    // For an animated node the local matrix is not rebuilt from the translation field, so the 9
    // set next never reaches it. Otherwise this pass would overwrite a pose written straight into
    // the matrix.
    child->isAnimated = true;
    child->translation.set(9, 9, 9);
    root->calculateTransforms(true);
    child->localTransform.getTranslation(at);
    EXPECT_EQ(at.x, 0.0f);
}

TEST(NodeTest, AChildIsPlacedInTheFrameOfAParentThatMovesAndTurns) {
    auto root = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    root->addChild(child);
    root->translation.set(1, 0, 0);
    // A quarter turn about z takes +x to +y and +y to -x. The tolerance in the checks below
    // absorbs the rounding of the rotation.
    root->rotation.setFromAxis(0, 0, 1, 90);
    child->translation.set(0, 2, 0);
    root->calculateTransforms(true);
    // The child's offset (0, 2) turns a quarter with its parent to (-2, 0), then moves with it by
    // (1, 0): the parent's transform times the child's own.
    math::Vector3 at;
    child->globalTransform.getTranslation(at);
    EXPECT_NEAR(at.x, -1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
    // A point one unit along the child's x is turned too: it lies one unit up from the child.
    math::Vector3 tip(1, 0, 0);
    // Traced by hand: the child's offset takes (1, 0, 0) to (1, 2, 0), the parent's turn takes
    // that to (-2, 1, 0), and its move gives (-1, 1, 0).
    tip.mul(child->globalTransform);
    EXPECT_NEAR(tip.x, -1.0f, 1e-5f);
    EXPECT_NEAR(tip.y, 1.0f, 1e-5f);
}

TEST(NodeTest, SearchFindsALevelBeforeItsSubtrees) {
    auto a = std::make_shared<Node>();
    a->id = "a";
    auto deep = std::make_shared<Node>();
    deep->id = "x";
    a->addChild(deep);
    auto b = std::make_shared<Node>();
    b->id = "X";
    const std::vector<std::shared_ptr<Node>> nodes{a, b};
    // Ignoring case, both "x" under a and the root "X" match. The roots are all compared before
    // any subtree is entered, so b wins although a comes first in the list.
    EXPECT_EQ(Node::getNode(nodes, "x", true, true), b.get());
    // With exact case the root "X" no longer matches, so the search goes down to the child of a.
    // Without recursion, as in the next call, that child is out of reach and the result is null.
    EXPECT_EQ(Node::getNode(nodes, "x", true, false), deep.get());
    EXPECT_EQ(Node::getNode(nodes, "x", false, false), nullptr);
}

TEST(RenderableTest, SetCopiesTheTransformAndMeshPartAndSharesWhatItBorrows) {
    Material material;
    Environment environment;
    const std::vector<math::Matrix4> bones(2);
    const int userData = 0;
    // The objects it will point to are declared before both renderables and so outlive them; a
    // Renderable holds plain pointers to them.
    Renderable source;
    source.worldTransform.setToTranslation(1, 2, 3);
    source.meshPart.set("part", nullptr, 6, 3, 4);
    source.material = &material;
    source.environment = &environment;
    source.bones = &bones;
    source.userData = &userData;
    Renderable copy;
    copy.set(source);
    // Changing the source after set is what tells a copied value from a shared one: a shared
    // matrix would now read 0 and a shared mesh part would have offset 0.
    source.worldTransform.idt();
    source.meshPart.offset = 0;
    math::Vector3 at;
    copy.worldTransform.getTranslation(at);
    EXPECT_EQ(at.z, 3.0f) << "a copy of the matrix";
    EXPECT_EQ(copy.meshPart.offset, 6) << "a copy of the mesh part";
    EXPECT_EQ(copy.meshPart.size, 3);
    EXPECT_EQ(copy.material, &material);
    EXPECT_EQ(copy.environment, &environment);
    EXPECT_EQ(copy.bones, &bones) << "the same skinning matrices";
    EXPECT_EQ(copy.userData, &userData);
}

// Adds nothing to D3iTest and only gives the model and instance tests their suite name.
class ModelInstanceTest : public testing::D3iTest {};

TEST_F(ModelInstanceTest, InstancesCopyNodesAndMaterialsAndPlaceTheirParts) {
    Model model(testing::cubeModelData(std::nullopt));
    math::collision::BoundingBox box;
    model.calculateBoundingBox(box);
    EXPECT_EQ(box.max.x, 1.0f);
    // The cube reaches 1 from its centre along each axis, so a corner lies sqrt(1 + 1 + 1) away,
    // and the radius is that distance.
    EXPECT_EQ(model.meshParts[0].radius, std::sqrt(3.0f));
    ModelInstance instance(model, 1.0f, 0.0f, 0.0f);
    instance.nodes[0]->translation.set(0, 2, 0);
    // The node was moved after construction, so its global matrix has to be rebuilt before
    // getRenderable can combine it with the instance transform: x 1 comes from the instance and y
    // 2 from the node.
    instance.calculateTransforms();
    Renderable renderable;
    instance.getRenderable(renderable);
    math::Vector3 at;
    renderable.worldTransform.getTranslation(at);
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 2.0f);
    // The instance's material is its own copy.
    ASSERT_EQ(instance.materials.size(), 1u);
    instance.materials[0]->get<attributes::ColorAttribute>(attributes::ColorAttribute::Diffuse)->color.set(0, 0, 0, 1);
    // The model's diffuse red stays 1 after the instance's was set to 0, so the attributes inside
    // the material are copied too, not just the material object.
    EXPECT_EQ(model.materials[0]->get<attributes::ColorAttribute>(attributes::ColorAttribute::Diffuse)->color.r, 1.0f);
    EXPECT_NE(instance.nodes[0].get(), model.nodes[0].get());
    auto copy = instance.copy();
    EXPECT_NE(copy->materials[0].get(), instance.materials[0].get());
    EXPECT_EQ(model.getMaterial("SURFACE"), model.materials[0].get());
    // By default a node lookup on the model respects case: the node is called "box".
    EXPECT_EQ(model.getNode("BOX"), nullptr);
    // Asking for one node by an id that matches nothing throws, where the form taking a list of
    // ids just leaves the instance empty.
    EXPECT_THROW(ModelInstance(model, nullptr, "missing", true, false, false, true), doz::utils::IllegalArgumentException);
}

TEST_F(ModelInstanceTest, ABoxInMeshSpaceTakesTheChildrensPartsInMeshSpaceToo) {
    Model model(testing::cubeModelData(std::nullopt));
    auto parent = std::make_shared<Node>();
    std::shared_ptr<Node> child = model.nodes[0]->copy();
    child->translation.set(5, 0, 0);
    parent->addChild(child);
    parent->calculateTransforms(true);
    math::collision::BoundingBox box;
    // With false the node transforms are left out at every level, so the child's offset of 5 does
    // not show and the cube ends at 1. With true, below, the same cube ends at 5 + 1 = 6.
    parent->calculateBoundingBox(box, false);
    EXPECT_EQ(box.max.x, 1.0f) << "the child's cube where its mesh has it";
    parent->calculateBoundingBox(box, true);
    EXPECT_EQ(box.max.x, 6.0f) << "the child's cube where it is placed";
}

// Every node part's material, parents before children.
void collectPartMaterials(const Node& node, std::vector<const Material*>& out) {
    // Duplicates are kept, so a material used by three parts appears three times. The pointers are
    // borrowed and stay valid only while the materials are held elsewhere.
    for (const auto& part : node.parts) out.push_back(part->material.get());
    for (const auto& child : node.getChildren()) collectPartMaterials(*child, out);
}

// Walks the roots in list order and each one's subtree before the next, so lists taken from a
// model and from its instance line up part by part.
std::vector<const Material*> partMaterials(const std::vector<std::shared_ptr<Node>>& nodes) {
    std::vector<const Material*> out;
    for (const auto& node : nodes) collectPartMaterials(*node, out);
    return out;
}

TEST_F(ModelInstanceTest, PartsThatShareAMaterialInTheModelShareOneCopyInTheInstance) {
    // Three parts on one material: the box, a lid under it and a second root.
    data::ModelData data = testing::cubeModelData(std::nullopt);
    data::ModelNode lid;
    lid.id = "lid";
    // Copying the part list repeats the same material id, which makes the model resolve all three
    // parts to a single material object.
    lid.parts = data.nodes[0].parts;
    data.nodes[0].children.push_back(lid);
    // A separate copy of the lid, so the new id does not touch the one already stored as the box's
    // child.
    data::ModelNode spare = lid;
    spare.id = "spare";
    data.nodes.push_back(spare);
    Model model(data);
    ASSERT_EQ(model.materials.size(), 1u);
    const std::vector<const Material*> inModel = partMaterials(model.nodes);
    ASSERT_EQ(inModel, std::vector<const Material*>(3, model.materials[0].get()));

    // While copying, the instance has to remember which of its materials stands for which of the
    // model's. A fresh copy for each part would give three materials here, and a change to one
    // would miss the other two parts.
    ModelInstance instance(model);
    ASSERT_EQ(instance.materials.size(), 1u) << "one copy for the three parts";
    EXPECT_NE(instance.materials[0].get(), model.materials[0].get());
    // Comparing addresses proves that the parts point at the very object in the instance's
    // material list, not at an equal one beside it.
    EXPECT_EQ(partMaterials(instance.nodes), std::vector<const Material*>(3, instance.materials[0].get()));
    // Copying an instance keeps the same sharing, with a new material that belongs to the copy.
    auto copy = instance.copy();
    ASSERT_EQ(copy->materials.size(), 1u);
    EXPECT_EQ(partMaterials(copy->nodes), std::vector<const Material*>(3, copy->materials[0].get()));
    // Painting the instance's material paints all three of its parts, and no other instance.
    instance.materials[0]->get<attributes::ColorAttribute>(attributes::ColorAttribute::Diffuse)->color.set(0, 0, 1, 1);
    for (const Material* material : partMaterials(instance.nodes)) {
        EXPECT_EQ(material->get<attributes::ColorAttribute>(attributes::ColorAttribute::Diffuse)->color.b, 1.0f);
    }
    EXPECT_EQ(model.materials[0]->get<attributes::ColorAttribute>(attributes::ColorAttribute::Diffuse)->color.r, 1.0f);
    EXPECT_EQ(copy->materials[0]->get<attributes::ColorAttribute>(attributes::ColorAttribute::Diffuse)->color.r, 1.0f);
}

TEST_F(ModelInstanceTest, ATransformAndRootIdsPlaceTheNamedRootsOnly) {
    Model model(testing::cubeModelData(std::nullopt));
    auto moved = std::make_shared<math::Matrix4>();
    moved->setToTranslation(3, 0, 0);
    // "BOX" differs from "box" in case and "nothing" names no node. Neither throws; the instance
    // simply has no nodes.
    const ModelInstance none(model, moved, std::vector<std::string>{"BOX", "nothing"});
    EXPECT_TRUE(none.nodes.empty()) << "ids match exactly";
    // Unknown ids are skipped while the known one is still copied, so one bad id does not spoil
    // the rest.
    const ModelInstance named(model, moved, std::vector<std::string>{"nothing", "box"});
    ASSERT_EQ(named.nodes.size(), 1u);
    EXPECT_EQ(named.nodes[0]->id, "box");
    EXPECT_NE(named.nodes[0].get(), model.nodes[0].get());
    math::Vector3 at;
    named.transform->getTranslation(at);
    EXPECT_EQ(at.x, 3.0f);
}

TEST_F(ModelInstanceTest, TheGivenTransformIsSharedWithTheCallerAndACopyHasItsOwn) {
    Model model(testing::cubeModelData(std::nullopt));
    auto placed = std::make_shared<math::Matrix4>();
    // The instance keeps the caller's pointer, so both sides see later changes to the matrix.
    ModelInstance instance(model, placed);
    EXPECT_EQ(instance.transform, placed) << "used, not copied";
    // Asks for a fresh renderable at each call, so it reports the instance transform as it stands
    // then. No calculateTransforms is needed between the calls because only that transform moves,
    // not the nodes.
    const auto worldX = [](ModelInstance& drawn) {
        Renderable renderable;
        drawn.getRenderable(renderable);
        math::Vector3 at;
        renderable.worldTransform.getTranslation(at);
        return at.x;
    };
    placed->setToTranslation(4, 0, 0);
    EXPECT_EQ(worldX(instance), 4.0f) << "the caller moves the instance through its matrix";

    // The copy takes the matrix's value at this moment, x 4, into a matrix of its own. When the
    // caller later moves to 7, the first instance follows and the copy stays at 4.
    auto copy = instance.copy();
    EXPECT_NE(copy->transform, instance.transform);
    placed->setToTranslation(7, 0, 0);
    EXPECT_EQ(worldX(instance), 7.0f);
    EXPECT_EQ(worldX(*copy), 4.0f) << "the copy keeps its own matrix";

    // An empty pointer given to the constructor is replaced by a new identity matrix, so the
    // instance starts with a transform of its own.
    ModelInstance untransformed(model, std::shared_ptr<math::Matrix4>());
    ASSERT_NE(untransformed.transform, nullptr) << "no transform given: a new identity";
    untransformed.nodes[0]->translation.set(0, 0, 2);
    untransformed.calculateTransforms();
    // Clearing the pointer afterwards is a different case: getRenderable then ignores the node's z
    // of 2 as well and hands out a plain identity.
    untransformed.transform = nullptr;
    Renderable renderable;
    untransformed.getRenderable(renderable);
    const math::Matrix4 identity;
    EXPECT_TRUE(std::equal(std::begin(renderable.worldTransform.val), std::end(renderable.worldTransform.val),
                           std::begin(identity.val)))
        << "no transform at all: the identity, not the node's placement";
}

TEST(ModelMaterialTypeTest, ValuesInOrderAndValueOfByExactName) {
    using Type = data::ModelMaterial::MaterialType;
    // The values come in declaration order, which also makes the ordinal of Phong 1.
    EXPECT_EQ(doz::utils::enumValues<Type>(), (std::vector<Type>{Type::Lambert, Type::Phong}));
    EXPECT_EQ(doz::utils::ordinal(doz::utils::enumValueOf<Type>("Phong")), 1);
    EXPECT_EQ(doz::utils::enumName(Type::Lambert), "Lambert");
    // Names match by exact case, so "phong" is refused. FAIL ends the test if nothing is thrown,
    // and the catch checks the full message with the enum's name in it.
    try {
        (void)doz::utils::enumValueOf<Type>("phong");
        FAIL() << "found";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "No enum constant ModelMaterial.MaterialType.phong");
    }
}

TEST_F(ModelInstanceTest, ModelsRefuseNodesNamingPartsTheyLack) {
    auto data = testing::cubeModelData(std::nullopt);
    // Only the material id is broken; the mesh part id stays as it was. Building the model then
    // throws, and the message names the node, not the missing material.
    data.nodes[0].parts[0].materialId = "nothing";
    try {
        Model model(data);
        FAIL() << "built";
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Invalid node: box");
    }
}

}  // namespace
}  // namespace doz::graphics::d3i::model

namespace doz::graphics::d3i::model {
namespace {

/// The skinned square with its root at (0, 1, 0), the bone at (2, 0, 0) in it, a "Walk" animation
/// of the bone and a "ghost" one of a node the model lacks.
data::ModelData walkingModelData() {
    auto data = testing::skinnedSquareModelData();
    data.nodes[0].translation = math::Vector3(0, 1, 0);
    data.nodes[0].children[0].translation = math::Vector3(2, 0, 0);
    data::ModelAnimation animation;
    animation.id = "Walk";
    data::ModelNodeAnimation nodeAnimation;
    nodeAnimation.nodeId = "bone";
    // The translation keys are optional; this makes an empty list, as opposed to none at all, for
    // the key to go into.
    nodeAnimation.translation.emplace();
    // A key at time 2.5 with no value, which the model has to fill in from the bone's rest
    // translation of (2, 0, 0).
    nodeAnimation.translation->push_back({2.5f, std::nullopt});
    animation.nodeAnimations.push_back(nodeAnimation);
    data::ModelAnimation ghost;
    ghost.id = "ghost";
    data::ModelNodeAnimation unknown;
    // No node has this id, so the ghost animation has nothing to drive, although its scaling key
    // is complete.
    unknown.nodeId = "nobody";
    unknown.scaling.emplace().push_back({1, math::Vector3(1, 1, 1)});
    ghost.nodeAnimations.push_back(unknown);
    data.animations = {animation, ghost};
    return data;
}

TEST_F(ModelInstanceTest, AnimationsAreSharedOrCopiedAndInstancesCanTakeOneNode) {
    Model model(walkingModelData());
    ASSERT_EQ(model.animations.size(), 1u) << "an animation of unknown nodes only is dropped";
    // The duration comes from the key times: the single key at 2.5 sets it.
    EXPECT_FLOAT_EQ(model.animations[0].duration, 2.5f);
    // A key without a value takes the node's rest translation.
    EXPECT_EQ(model.animations[0].nodeAnimations[0].translation->at(0).value->x, 2.0f);
    // The model finds "Walk" under "walk", ignoring case, unlike the instances below.
    EXPECT_NE(model.getAnimation("walk"), nullptr);

    // The last flag decides whether key lists are shared with the model or copied. The nodes are
    // copied either way.
    ModelInstance shared(model, nullptr, nullptr, true);
    ModelInstance copied(model, nullptr, nullptr, false);
    EXPECT_EQ(shared.getAnimation("walk"), nullptr) << "instances match animation ids exactly";
    ASSERT_NE(shared.getAnimation("Walk"), nullptr);
    // Equal pointers mean one key list for both, so editing a key through the instance would
    // change the model. The copied form has its own list holding equal values.
    EXPECT_EQ(shared.animations[0].nodeAnimations[0].translation, model.animations[0].nodeAnimations[0].translation);
    EXPECT_NE(copied.animations[0].nodeAnimations[0].translation, model.animations[0].nodeAnimations[0].translation);
    EXPECT_EQ(copied.animations[0].nodeAnimations[0].translation->at(0).value,
              model.animations[0].nodeAnimations[0].translation->at(0).value);
    // The animation must drive the instance's own bone; left on the model's node, playing it would
    // pose the model instead.
    EXPECT_EQ(shared.animations[0].nodeAnimations[0].node, shared.getNode("bone"));

    // One child node, its global placement merged into the instance transform.
    ModelInstance merged(model, nullptr, "bone", true, true, true, true);
    ASSERT_EQ(merged.nodes.size(), 1u);
    math::Vector3 at;
    merged.transform->getTranslation(at);
    EXPECT_EQ(at.x, 2.0f);
    EXPECT_EQ(at.y, 1.0f);
    // The merged placement (2, 1, 0) now lives in the instance transform, so the node's own
    // translation is reset; otherwise the offset would count twice.
    EXPECT_EQ(merged.nodes[0]->translation.x, 0.0f);
    // The skinned part's bone follows the instance's own node.
    ModelInstance whole(model);
    const auto& bones = *whole.getNode("skin")->parts[0]->invBoneBindTransforms;
    // The skin's bone list is keyed by node, so it too has to be redirected from the model's bone
    // to the copied one.
    EXPECT_EQ(bones[0].first, whole.getNode("bone"));
}

TEST_F(ModelInstanceTest, EveryFormOfAnInstanceOfOneNodePlacesItByItsFlags) {
    Model model(walkingModelData());
    // A merging form moves the node's placement into the very matrix given: a new one each time.
    const auto lifted = [] {
        auto matrix = std::make_shared<math::Matrix4>();
        matrix->setToTranslation(0, 0, 5);
        return matrix;
    };
    struct Form {
        const char* name;
        // Construction is deferred to the loop, where the trace with the form's name is already
        // set, so a failure shows which row it came from.
        std::function<std::unique_ptr<ModelInstance>()> make;
        math::Vector3 placed;  // the instance transform's translation
        float nodeX;           // the copied node's own translation
    };
    // The root sits at (0, 1, 0), the bone at (2, 0, 0) in it: (2, 1, 0) in the world.
    const Form forms[] = {
        {"a transform and merged", [&] { return std::make_unique<ModelInstance>(model, lifted(), "root", true); },
         {0, 1, 5}, 0},
        {"merged", [&] { return std::make_unique<ModelInstance>(model, "root", true); }, {0, 1, 0}, 0},
        {"a transform, the parent's transform",
         [&] { return std::make_unique<ModelInstance>(model, lifted(), "bone", true, false); }, {0, 1, 5}, 2},
        {"the parent's transform, merged",
         [&] { return std::make_unique<ModelInstance>(model, "bone", true, true); }, {2, 1, 0}, 0},
        {"searched, the parent's transform, merged",
         [&] { return std::make_unique<ModelInstance>(model, "bone", true, true, true); }, {2, 1, 0}, 0},
        {"a transform, searched, the local transform merged",
         [&] { return std::make_unique<ModelInstance>(model, lifted(), "bone", true, false, true); }, {2, 0, 5}, 0},
        {"a transform, searched, nothing moved",
         [&] { return std::make_unique<ModelInstance>(model, lifted(), "bone", true, false, false); }, {0, 0, 5}, 2},
    };
    // Two flags act apart. Using the parent's transform adds root's (0, 1, 0) to the matrix given;
    // merging moves the node's own placement there and clears it on the node. For the bone and a
    // matrix at z 5, merging alone gives (2, 0, 5) with node x 0, the parent alone (0, 1, 5) with
    // node x 2, and neither (0, 0, 5) with node x 2.
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        const auto instance = form.make();
        ASSERT_EQ(instance->nodes.size(), 1u);
        math::Vector3 at;
        instance->transform->getTranslation(at);
        EXPECT_TRUE(at.epsilonEquals(form.placed, 1e-6f)) << at.x << ", " << at.y << ", " << at.z;
        EXPECT_EQ(instance->nodes[0]->translation.x, form.nodeX);
        ASSERT_EQ(instance->animations.size(), 1u) << "the bone is copied, alone or under the root";
        // Holds for the forms copying the root too: the bone comes along as its child and is found
        // there by id.
        EXPECT_EQ(instance->animations[0].nodeAnimations[0].node, instance->getNode("bone"));
    }
    // Without the search only root nodes are found.
    EXPECT_THROW(ModelInstance(model, lifted(), "bone", true), doz::utils::IllegalArgumentException);
    EXPECT_THROW(ModelInstance(model, "bone", false, true, true), doz::utils::IllegalArgumentException);
}

TEST_F(ModelInstanceTest, AnimationsCopiedWithoutAFlagShareTheirKeysAsTheDefaultSays) {
    Model model(walkingModelData());
    ModelInstance instance(model);
    // The address of the model's key list, the yardstick for whether a copied animation shares it.
    const auto* keys = model.animations[0].nodeAnimations[0].translation.get();
    for (const bool share : {true, false}) {
        SCOPED_TRACE(share);
        // The static is read when an animation is copied, so switching it affects later copies
        // even on an instance that already exists.
        ModelInstance::defaultShareKeyframes = share;
        // The constructor already copied the animation once. After clearing, the two calls below
        // append one each, which gives the 2 expected; the same id twice is not merged.
        instance.animations.clear();
        instance.copyAnimation(model.animations[0]);
        instance.copyAnimations(model.animations);
        ASSERT_EQ(instance.animations.size(), 2u);
        for (const auto& animation : instance.animations) {
            EXPECT_EQ(animation.nodeAnimations[0].node, instance.getNode("bone"));
            EXPECT_EQ(animation.nodeAnimations[0].translation.get() == keys, share);
        }
    }
    // The static outlives this test, so it is set to true for whatever runs next in the process.
    ModelInstance::defaultShareKeyframes = true;
}

}  // namespace
}  // namespace doz::graphics::d3i::model
