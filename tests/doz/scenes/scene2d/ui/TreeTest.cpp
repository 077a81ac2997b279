#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/Input.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/Tree.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/SnapshotArray.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using Keys = Input::Keys;

/// A node whose row is a plain 50 x 20 actor, named after its value.
class TestNode : public Tree<TestNode, std::string>::Node<Actor> {
public:
    explicit TestNode(const std::string& value) : TreeNode(std::make_shared<Actor>()) {
        setValue(value);
        getActor()->setSize(50, 20);
        getActor()->setName(value);
    }
};

using TestTree = Tree<TestNode, std::string>;

class TreeTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        style = std::make_shared<TestTree::TreeStyle>(solid(RED, 9, 9), solid(RED, 9, 9), solid(BLUE));
        tree = TestTree::create(style);
        stage->addActor(tree);
    }
    static std::shared_ptr<TestNode> node(const std::string& value) { return std::make_shared<TestNode>(value); }
    /// The names of the tree's children (the visible rows), in order.
    std::string rows() {
        std::string names;
        auto& children = tree->getChildren();
        for (int32_t i = 0; i < children.size; i++) names += children.get(i)->getName().value_or("?");
        return names;
    }
    /// The stage y of the middle of a visible row.
    float rowY(TestNode& node) { return tree->getY() + node.getActor()->getY() + 10; }

    std::shared_ptr<TestTree::TreeStyle> style;
    std::shared_ptr<TestTree> tree;
};

TEST_F(TreeTest, RowsAreMeasuredAndPlacedFromTheTop) {
    auto a = node("a"), b = node("b");
    tree->add(a);
    tree->add(b);
    EXPECT_EQ(tree->getPrefWidth(), 9 + 2 + 50) << "the spacing before the actor counts, as layout places it";
    EXPECT_EQ(tree->getPrefHeight(), 48);
    tree->setSize(61, 48);
    tree->validate();
    EXPECT_EQ(a->getActor()->getX(), 11);
    EXPECT_EQ(a->getActor()->getY(), 26);
    EXPECT_EQ(b->getActor()->getY(), 2);
    EXPECT_EQ(tree->getNodeAt(47), a.get());
    EXPECT_EQ(tree->getNodeAt(24), a.get()) << "the lower edge of its band";
    EXPECT_EQ(tree->getNodeAt(23), b.get());
    EXPECT_EQ(tree->getNodeAt(48), nullptr);
}

TEST_F(TreeTest, ExpandingShowsEveryVisibleDescendantInOrder) {
    auto a = node("a"), b = node("b"), c = node("c"), d = node("d");
    tree->add(a);
    a->add(b);
    b->add(c);
    tree->add(d);
    b->setExpanded(true);
    EXPECT_EQ(rows(), "ad");
    a->setExpanded(true);
    EXPECT_EQ(rows(), "abcd");
    a->setExpanded(false);
    EXPECT_EQ(rows(), "ad");
    EXPECT_EQ(c->getLevel(), 3);
}

TEST_F(TreeTest, RootInsertionsMoveANodeOnlyWhenItsPlaceChanges) {
    auto a = node("a"), b = node("b"), c = node("c");
    tree->add(a);
    tree->add(b);
    tree->add(c);
    tree->insert(1, b);
    EXPECT_EQ(rows(), "abc");
    tree->insert(2, a);
    EXPECT_EQ(rows(), "bac") << "the first of three inserted at 2 ends second";
}

TEST_F(TreeTest, ANodeBelongsToOneParent) {
    auto p = node("p"), q = node("q"), child = node("x");
    tree->add(p);
    tree->add(q);
    p->setExpanded(true);
    q->setExpanded(true);
    p->add(child);
    q->add(child);
    EXPECT_EQ(p->getChildren().size, 0) << "taken from the former parent";
    EXPECT_EQ(child->getParent(), q.get());
    EXPECT_EQ(rows(), "pqx") << "one actor, under its new parent";
    q->remove(child);
    EXPECT_EQ(child->getParent(), nullptr) << "a removed child forgets its parent";
    EXPECT_EQ(child->getLevel(), 1);
    tree->add(child);
    p->add(child);
    EXPECT_EQ(tree->getRootNodes().size, 2) << "taken from the root nodes too";
    EXPECT_EQ(rows(), "pxq");
}

TEST_F(TreeTest, ClicksExpandLeftOfTheRowAndSelectOnIt) {
    auto a = node("a"), b = node("b"), c = node("c");
    tree->add(a);
    a->add(b);
    tree->add(c);
    tree->setBounds(0, 0, 80, tree->getPrefHeight());
    tree->validate();
    tap(3, rowY(*a));
    EXPECT_TRUE(a->isExpanded()) << "the expand icon";
    tree->setSize(80, tree->getPrefHeight());
    tree->validate();
    tap(30, rowY(*c));
    EXPECT_EQ(tree->getSelectedNode(), c);
    keyDown(Keys::SHIFT_LEFT);
    tap(30, rowY(*a));
    keyUp(Keys::SHIFT_LEFT);
    EXPECT_EQ(tree->getSelection().size(), 3) << "the range from c up to a";
    EXPECT_EQ(tree->getSelection().toArray().get(0), c) << "in order from the anchor";
    keyDown(Keys::CONTROL_LEFT);
    tap(3, rowY(*a));
    keyUp(Keys::CONTROL_LEFT);
    EXPECT_TRUE(a->isExpanded()) << "with ctrl on a multiple selection every click selects";
}

TEST_F(TreeTest, FindingValuesAndSavingTheExpandedState) {
    auto a = node("a"), b = node("b"), c = node("c"), d = node("d"), x = node("x");
    tree->add(a);
    a->add(b);
    b->add(c);
    a->add(d);
    tree->add(x);
    auto sibling = node("c");
    tree->add(sibling);
    EXPECT_EQ(tree->findNode("c"), sibling.get()) << "siblings before children";
    a->setExpanded(true);
    b->setExpanded(true);
    d->setExpanded(true);
    doz::utils::Array<std::string> values;
    tree->findExpandedValues(values);
    EXPECT_EQ(values.toString(), "[b, d]");
    tree->collapseAll();
    EXPECT_FALSE(a->isExpanded() || b->isExpanded());
    tree->restoreExpandedValues(values);
    EXPECT_TRUE(a->isExpanded() && b->isExpanded() && d->isExpanded());
    EXPECT_THROW(a->isAscendantOf(nullptr), doz::utils::IllegalArgumentException);
    EXPECT_TRUE(a->isAscendantOf(c.get()));
    EXPECT_TRUE(c->isDescendantOf(a.get()));
}

/// A node whose value may be missing.
class PointerNode : public Tree<PointerNode, std::shared_ptr<std::string>>::Node<Actor> {
public:
    explicit PointerNode(std::shared_ptr<std::string> value) : TreeNode(std::make_shared<Actor>()) {
        setValue(std::move(value));
    }
};

TEST_F(TreeTest, NoValueIsLookedFor) {
    using PointerTree = Tree<PointerNode, std::shared_ptr<std::string>>;
    auto pointers = PointerTree::create(std::make_shared<PointerTree::TreeStyle>(solid(RED, 9, 9), solid(RED, 9, 9), nullptr));
    auto root = std::make_shared<PointerNode>(std::make_shared<std::string>("a"));
    root->add(std::make_shared<PointerNode>(nullptr));
    pointers->add(root);
    doz::utils::Array<std::shared_ptr<std::string>> missing;
    missing.add(nullptr);
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"tree findNode", [&] { pointers->findNode(nullptr); }},
        {"node findNode", [&] { root->findNode(nullptr); }},
        {"tree restoreExpandedValues", [&] { pointers->restoreExpandedValues(missing); }},
        {"node restoreExpandedValues", [&] { root->restoreExpandedValues(missing); }},
    };
    for (const auto& call : calls) {
        EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>(call.second), "value cannot be null.")
            << call.first;
    }
    EXPECT_FALSE(root->isExpanded()) << "nothing was found for it";
}

TEST_F(TreeTest, AStyleNeedsItsExpandIcons) {
    EXPECT_THROW(TestTree::create(std::make_shared<TestTree::TreeStyle>(nullptr, solid(RED), nullptr)),
                 doz::utils::IllegalArgumentException);
}

TEST_F(TreeTest, SelectedRowsAndExpandIconsAreDrawn) {
    auto a = node("a"), b = node("b");
    tree->add(a);
    a->add(b);
    tree->setBounds(0, 0, 80, tree->getPrefHeight());
    tree->validate();
    tree->getSelection().set(a);
    render();
    EXPECT_EQ(pixel(4, static_cast<int32_t>(rowY(*a))), rgba(RED)) << "the plus icon";
    EXPECT_EQ(pixel(40, static_cast<int32_t>(rowY(*a))), rgba(BLUE)) << "the selection behind the row";
    EXPECT_EQ(pixel(100, static_cast<int32_t>(rowY(*a))), rgba(BLACK));
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
