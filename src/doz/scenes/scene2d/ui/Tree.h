/*
 * Lays out a hierarchy of nodes as a flat list of actors. The nodes hold the parent and child
 * links, while the actor of each visible node is a direct child of the tree at whatever depth the
 * node sits. An actor's z-index is therefore its row number, and adding, removing, expanding and
 * collapsing come down to inserting or deleting runs of actors at computed indices. Sizes are
 * computed first and cached in the nodes; layout, hit lookup and drawing then walk the same nodes
 * from top to bottom using those heights.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/TreeBase.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/scenes/scene2d/utils/Layout.h"
#include "doz/scenes/scene2d/utils/Selection.h"
#include "doz/scenes/scene2d/utils/UIUtils.h"
#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

// Declared ahead because nodes and tree refer to each other; the nodes' member functions need the
// full Tree only when they are instantiated.
template <typename N, typename V>
class Tree;

/// A node of a tree: one actor (the row's content), an optional icon, an application value and
/// child nodes. N is the application's node class itself, which derives from TreeNode<N, V, A>
/// and is made with std::make_shared. Expanding a node puts its children's actors into the tree
/// after its own; collapsing takes them out.
///
/// A node is owned by its parent (or, at the top, by its tree's root nodes); its actor by the
/// tree while visible. A node belongs to one parent at a time: inserting it elsewhere takes it
/// from its former parent first.
template <typename N, typename V, typename A>
class TreeNode : public std::enable_shared_from_this<N> {
public:
    using NodePtr = std::shared_ptr<N>;
    using TreeType = Tree<N, V>;

    /// No actor yet: setActor() before the node is used.
    TreeNode() = default;
    /// A null actor is "actor cannot be null.".
    explicit TreeNode(std::shared_ptr<A> actor) {
        if (actor == nullptr) doz::utils::throwIllegalArgumentException("actor cannot be null.");
        this->actor = std::move(actor);
    }
    virtual ~TreeNode() = default;
    // Children point back to their parent by raw pointer, so a copy would hold children that still
    // name the source node as parent.
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // Does nothing when the state is unchanged. The actors of the children follow this node's
    // actor directly, so the first child belongs at this actor's z-index plus one.
    virtual void setExpanded(bool expanded) {
        if (expanded == this->expanded) return;
        // The flag is stored before the tree is looked up, so a node outside a tree, or one
        // without children yet, remembers its state; addToTree() and insert() act on it later.
        this->expanded = expanded;
        if (children.size == 0) return;
        TreeType* tree = getTree();
        if (tree == nullptr) return;
        int32_t actorIndex = actor->getZIndex() + 1;
        if (expanded) {
            // Each child reports how many actors it added, which moves the index past its visible
            // descendants: with this actor at 4 and a first child that adds 3, the children start
            // at 5 and 8.
            for (int32_t i = 0; i < children.size; i++) actorIndex += children.get(i)->addToTree(*tree, actorIndex);
        } else {
            // The index stays fixed because each removal slides the next child's actor into the
            // same place. The children keep their own expanded flags, so expanding this node again
            // brings back the same rows.
            for (int32_t i = 0; i < children.size; i++) children.get(i)->removeFromTree(*tree, actorIndex);
        }
    }
    bool isExpanded() const { return expanded; }

    void add(const NodePtr& node) { insert(children.size, node); }
    void addAll(const doz::utils::Array<NodePtr>& nodes) {
        for (int32_t i = 0; i < nodes.size; i++) insert(children.size, nodes.get(i));
    }
    /// The node leaves its former parent (or its tree's root nodes) first.
    virtual void insert(int32_t index, const NodePtr& node) {
        // A move within the same parent: the removal below shifts later children down by one, so a
        // target beyond the old place is lowered first. For A, B, C, inserting A at 2 lowers the
        // index to 1, and B, C becomes B, A, C. Inserting a child where it already is changes
        // nothing.
        if (node->parent == self()) {
            const int32_t existing = children.indexOf(node, true);
            if (existing == index) return;
            if (existing < index) index--;
        }
        // Must come before the parent is set: remove() uses the old parent link and z-index to
        // take the node and its visible actors out of wherever they are.
        node->remove();
        node->parent = self();
        children.insert(index, node);
        // Under a collapsed node only the links change; the actors enter the tree when this node
        // is expanded.
        if (!expanded) return;
        TreeType* tree = getTree();
        if (tree == nullptr) return;
        int32_t actorIndex;
        if (index == 0) {
            actorIndex = actor->getZIndex() + 1;
        } else if (index < children.size - 1) {
            // The node already sits in the array, so its successor is at index + 1. The node's
            // actor takes the successor's z-index and pushes that one back.
            actorIndex = children.get(index + 1)->actor->getZIndex();
        } else {
            N* before = children.get(index - 1).get();
            // As the last child, the node goes after the previous sibling and all of that
            // sibling's visible rows: a sibling at z-index 5 with two visible children gives 5 + 3
            // = 8.
            actorIndex = before->actor->getZIndex() + before->countActors();
        }
        node->addToTree(*tree, actorIndex);
    }
    /// 1, plus the visible descendants' actors when expanded.
    int32_t countActors() const {
        if (!expanded) return 1;
        int32_t count = 1;
        for (int32_t i = 0; i < children.size; i++) count += children.get(i)->countActors();
        return count;
    }
    /// Leaves the tree's root nodes or the parent.
    void remove() {
        // For a visible node the tree decides whether it is a root node or a child and passes a
        // child on to its parent. A node hidden under a collapsed ancestor has no tree, so its
        // parent is asked directly. With neither, nothing happens. shared_from_this() requires
        // that the node is owned by a shared_ptr.
        if (TreeType* tree = getTree()) tree->remove(self()->shared_from_this());
        else if (parent != nullptr) parent->remove(self()->shared_from_this());
    }
    /// The child leaves (and forgets this parent).
    virtual void remove(const NodePtr& node) {
        // Compared by identity; a node that is not a child here is left untouched, its parent link
        // included.
        if (!children.removeValue(node, true)) return;
        node->parent = nullptr;
        if (!expanded) return;
        if (TreeType* tree = getTree()) node->removeFromTree(*tree, node->actor->getZIndex());
    }
    void clearChildren() {
        if (expanded) {
            // The actors go first, while the array still lists the children; the parent links and
            // the array are cleared afterwards whether or not the node is visible.
            if (TreeType* tree = getTree()) {
                const int32_t actorIndex = actor->getZIndex() + 1;
                for (int32_t i = 0; i < children.size; i++) children.get(i)->removeFromTree(*tree, actorIndex);
            }
        }
        // A child may live on through another shared_ptr, so its raw parent pointer must not keep
        // naming this node.
        for (int32_t i = 0; i < children.size; i++) children.get(i)->parent = nullptr;
        children.clear();
    }
    /// The tree the node's actor is in, or null.
    TreeType* getTree() const {
        if (actor == nullptr) return nullptr;
        // The actor may sit in some other group or in none; both give null, and so does a node
        // hidden under a collapsed ancestor, whose actor has been taken out.
        return dynamic_cast<TreeType*>(actor->getParent());
    }
    void setActor(std::shared_ptr<A> newActor) {
        if (actor != nullptr) {
            if (TreeType* tree = getTree()) {
                // The z-index is read before the old actor leaves, so that the new one takes the
                // same row and the nodes around it keep their order.
                const int32_t index = actor->getZIndex();
                tree->removeActorAt(index, true);
                tree->addActorAt(index, newActor);
            }
        }
        actor = std::move(newActor);
    }
    const std::shared_ptr<A>& getActor() const { return actor; }
    /// The live children: after changing them, call updateChildren().
    doz::utils::Array<NodePtr>& getChildren() { return children; }
    bool hasChildren() const { return children.size > 0; }
    /// Puts the children's actors back in step with the children.
    void updateChildren() {
        if (!expanded) return;
        TreeType* tree = getTree();
        if (tree == nullptr) return;
        // All the children leave before any is added back, so the indices below are counted from a
        // clean run. A child whose actor is not in this tree has no row to remove and is skipped.
        for (int32_t i = 0; i < children.size; i++) {
            N* child = children.get(i).get();
            if (child->actor->getParent() == tree) child->removeFromTree(*tree, child->actor->getZIndex());
        }
        int32_t actorIndex = actor->getZIndex() + 1;
        for (int32_t i = 0; i < children.size; i++) actorIndex += children.get(i)->addToTree(*tree, actorIndex);
    }
    N* getParent() const { return parent; }
    void setIcon(std::shared_ptr<utils::Drawable> icon) { this->icon = std::move(icon); }
    const std::shared_ptr<utils::Drawable>& getIcon() const { return icon; }
    const std::optional<V>& getValue() const { return value; }
    void setValue(std::optional<V> value) { this->value = std::move(value); }
    /// 1 for a root node, plus one per ancestor.
    int32_t getLevel() const {
        int32_t level = 0;
        for (const N* current = self(); current != nullptr; current = current->parent) level++;
        return level;
    }
    /// This node when its value equals the value, else the first match among the descendants.
    /// A null value is "value cannot be null.".
    N* findNode(const V& value) {
        TreeType::checkValue(value);
        // The optional is tested first, so a node without a value never matches.
        if (this->value && doz::utils::elementEquals(value, *this->value)) return self();
        return TreeType::findNode(children, value);
    }
    void collapseAll() { collapse(*self()); }
    void expandAll() {
        setExpanded(true);
        for (int32_t i = 0; i < children.size; i++) children.get(i)->expandAll();
    }
    /// Expands every ancestor.
    void expandTo() {
        // Ancestors that are not visible yet only get their flag set. Once the loop reaches one
        // that is in the tree, its children are added, and addToTree() follows the flags down the
        // whole chain.
        for (N* node = parent; node != nullptr; node = node->parent) node->setExpanded(true);
    }
    bool isSelectable() const { return selectable; }
    void setSelectable(bool selectable) { this->selectable = selectable; }
    /// The values of the deepest expanded nodes within this one.
    void findExpandedValues(doz::utils::Array<V>& values) {
        // The order matters: the descendants get to add values first, and this node adds its own
        // only if none of them did. With root and child expanded and a collapsed leaf, only the
        // child's value is added, which is enough because restoring also expands the ancestors. An
        // expanded node without a value adds nothing, so its parent reports instead. Nodes under a
        // collapsed one are not reached.
        if (expanded && !TreeType::findExpandedValues(children, values) && value) values.add(*value);
    }
    /// Expands the node of each value and its ancestors; a null value is "value cannot be null.".
    void restoreExpandedValues(const doz::utils::Array<V>& values) {
        for (int32_t i = 0; i < values.size; i++) {
            // Values that no longer match a node are skipped, and nodes not listed keep their
            // state, so collapse first if the result should match the values exactly.
            if (N* node = findNode(values.get(i))) {
                node->setExpanded(true);
                node->expandTo();
            }
        }
    }
    float getHeight() const { return height; }
    /// This node is the node or one of its ancestors.
    bool isAscendantOf(const N* node) const {
        if (node == nullptr) doz::utils::throwIllegalArgumentException("node cannot be null.");
        // The walk starts at the node itself, so a node counts as its own ancestor.
        for (const N* current = node; current != nullptr; current = current->parent) {
            if (current == self()) return true;
        }
        return false;
    }
    /// The node is this node or one of its ancestors.
    bool isDescendantOf(const N* node) const {
        if (node == nullptr) doz::utils::throwIllegalArgumentException("node cannot be null.");
        for (const N* current = self(); current != nullptr; current = current->parent) {
            if (current == node) return true;
        }
        return false;
    }

protected:
    /// Adds the actor (and the visible descendants' actors) at the index; returns how many.
    int32_t addToTree(TreeType& tree, int32_t actorIndex) {
        tree.addActorAt(actorIndex, actor);
        if (!expanded) return 1;
        int32_t added = 1;
        for (int32_t i = 0; i < children.size; i++) added += children.get(i)->addToTree(tree, actorIndex + added);
        return added;
    }
    // Relies on the visible descendants following this actor without a gap: once it is removed,
    // the first child is at the same index, and so on down. The expanded flags must still be those
    // with which the rows were added.
    void removeFromTree(TreeType& tree, int32_t actorIndex) {
        tree.removeActorAt(actorIndex, true);
        if (!expanded) return;
        for (int32_t i = 0; i < children.size; i++) children.get(i)->removeFromTree(tree, actorIndex);
    }

private:
    friend class Tree<N, V>;
    template <typename, typename, typename>
    friend class TreeNode;

    // Valid only because N derives from this very TreeNode specialization, as the class requires.
    N* self() { return static_cast<N*>(this); }
    const N* self() const { return static_cast<const N*>(this); }
    // The node itself closes first, which takes all its visible descendants out at once; the
    // deeper nodes are then outside the tree and just have their flags reset.
    static void collapse(N& node) {
        node.setExpanded(false);
        for (int32_t i = 0; i < node.children.size; i++) collapse(*node.children.get(i));
    }

    std::shared_ptr<A> actor;
    // Not owning; ownership runs downwards through children, so the two directions form no cycle.
    N* parent = nullptr;
    doz::utils::Array<NodePtr> children{0};
    bool selectable = true;
    bool expanded = false;
    std::shared_ptr<utils::Drawable> icon;
    // The larger of the actor's and the icon's height, without the row spacing. The tree's
    // computeSize() sets it, and layout, lookup and drawing read it.
    float height = 0;
    std::optional<V> value;
};

/// A hierarchy of nodes shown as indented rows, each with an expand icon, an optional icon and
/// its node's actor; a click expands, collapses or selects rows (shift selects a range, ctrl
/// toggles). Its children are exactly the visible nodes' actors in display order. Row sizes are
/// cached until invalidated.
///
/// Made with create(). The tree owns its root nodes and its selection (multiple, holding the
/// selected nodes); the style is shared. Render thread only.
template <typename N, typename V>
class Tree : public detail::TreeBase {
public:
    using NodePtr = std::shared_ptr<N>;
    template <typename A>
    using Node = TreeNode<N, V, A>;

    /// The selection of a tree: a single selected node becomes the range anchor.
    class TreeSelection : public utils::Selection<NodePtr> {
    public:
        explicit TreeSelection(Tree& tree) : tree(tree) {}

    protected:
        // With two or more nodes selected the anchor stays as it is. ClickHandler therefore sets
        // it itself where this rule would give the wrong node.
        void changed() override {
            if (this->size() == 1) tree.rangeStart = *this->first();
            else if (this->size() == 0) tree.rangeStart = nullptr;
        }

    private:
        Tree& tree;
    };

    // The selection only stores the reference here, so it may be handed the tree before the
    // remaining members are built.
    Tree() : selection(*this) {}

    // The second step, initialize(), sets the style and creates the click listener. A tree that
    // was only constructed has neither, and getClickListener() dereferences that pointer.
    static std::shared_ptr<Tree> create(std::shared_ptr<TreeStyle> style) {
        auto tree = std::make_shared<Tree>();
        tree->initialize(std::move(style));
        return tree;
    }
    static std::shared_ptr<Tree> create(Skin& skin) { return create(skin.get<TreeStyle>()); }
    static std::shared_ptr<Tree> create(Skin& skin, const std::string& styleName) {
        return create(skin.get<TreeStyle>(styleName));
    }

    void add(const NodePtr& node) { insert(rootNodes.size, node); }
    /// The node leaves its parent (or its place among the root nodes) first.
    void insert(int32_t index, const NodePtr& node) {
        if (node->parent != nullptr) {
            node->parent->remove(node);
        } else {
            const int32_t existing = rootNodes.indexOf(node, true);
            if (existing != -1) {
                // Removing a root node shifts the later ones down, so a higher target is lowered
                // by one: for A, B, C, inserting A at 3 lowers the index to 2 and gives B, C, A.
                if (existing == index) return;
                if (existing < index) index--;
                rootNodes.removeIndex(existing);
                if (node->actor->getZIndex() != -1) node->removeFromTree(*this, node->actor->getZIndex());
            }
        }
        // Inserted before the row is computed, so the neighbours at index + 1 and index - 1 below
        // are the final ones.
        rootNodes.insert(index, node);
        int32_t actorIndex;
        if (index == 0) {
            actorIndex = 0;
        } else if (index < rootNodes.size - 1) {
            actorIndex = rootNodes.get(index + 1)->actor->getZIndex();
        } else {
            N* before = rootNodes.get(index - 1).get();
            // Skips the previous root node's visible rows as well: at z-index 0 with two visible
            // children, the new actor goes to 0 + 3 = 3.
            actorIndex = before->actor->getZIndex() + before->countActors();
        }
        node->addToTree(*this, actorIndex);
    }
    void remove(const NodePtr& node) {
        // The parent's remove() changes the links and the actors and does not call back here, so
        // the two classes cannot recurse into each other.
        if (node->parent != nullptr) {
            node->parent->remove(node);
            return;
        }
        if (!rootNodes.removeValue(node, true)) return;
        if (node->actor->getZIndex() != -1) node->removeFromTree(*this, node->actor->getZIndex());
    }
    using Group::clearChildren;
    void clearChildren(bool unfocus) override {
        // The actors leave as one group instead of node by node. The nodes keep their own children
        // and expanded flags, so a root node added again later shows the same rows.
        TreeBase::clearChildren(unfocus);
        setOverNode(nullptr);
        rootNodes.clear();
        selection.clear();
    }
    /// The root nodes' actors put back in step after rootNodes was changed directly.
    void updateRootNodes() {
        // All rows are taken out before any goes back, so that counting can restart from index 0
        // in the new order.
        for (int32_t i = 0; i < rootNodes.size; i++) {
            N* node = rootNodes.get(i).get();
            if (node->actor->getZIndex() != -1) node->removeFromTree(*this, node->actor->getZIndex());
        }
        int32_t actorIndex = 0;
        for (int32_t i = 0; i < rootNodes.size; i++) actorIndex += rootNodes.get(i)->addToTree(*this, actorIndex);
    }
    doz::utils::Array<NodePtr>& getRootNodes() { return rootNodes; }
    doz::utils::Array<NodePtr>& getNodes() { return rootNodes; }
    TreeSelection& getSelection() { return selection; }
    NodePtr getSelectedNode() const { return selection.first().value_or(nullptr); }
    std::optional<V> getSelectedValue() const {
        const NodePtr node = getSelectedNode();
        return node ? node->value : std::nullopt;
    }
    const NodePtr& getOverNode() const { return overNode; }
    std::optional<V> getOverValue() const { return overNode ? overNode->value : std::nullopt; }
    void setOverNode(NodePtr overNode) { this->overNode = std::move(overNode); }
    utils::ClickListener& getClickListener() const { return *clickListener; }

    /// The node whose row holds the tree-local y, or null.
    N* getNodeAt(float y) {
        // The recursion returns the running row position, so the hit is passed through this
        // member. It has to be null at the start, because the recursion stops as soon as it is
        // set, and it is reset afterwards so that no raw pointer lingers.
        foundNode = nullptr;
        getNodeAt(rootNodes, y, getHeight());
        N* found = foundNode;
        foundNode = nullptr;
        return found;
    }
    /// A null value is "value cannot be null.".
    N* findNode(const V& value) {
        checkValue(value);
        return findNode(rootNodes, value);
    }
    void collapseAll() {
        for (int32_t i = 0; i < rootNodes.size; i++) collapse(*rootNodes.get(i));
    }
    void expandAll() {
        for (int32_t i = 0; i < rootNodes.size; i++) rootNodes.get(i)->expandAll();
    }
    void findExpandedValues(doz::utils::Array<V>& values) { findExpandedValues(rootNodes, values); }
    /// Expands the node of each value and its ancestors; a null value is "value cannot be null.".
    void restoreExpandedValues(const doz::utils::Array<V>& values) {
        for (int32_t i = 0; i < values.size; i++) {
            if (N* node = findNode(values.get(i))) {
                node->setExpanded(true);
                node->expandTo();
            }
        }
    }

    void invalidate() override {
        TreeBase::invalidate();
        // Marks prefWidth, prefHeight and the nodes' heights as stale; the next size query or
        // layout recomputes all of them together.
        sizeInvalid = true;
    }
    float getPrefWidth() override {
        if (sizeInvalid) computeSize();
        return prefWidth;
    }
    float getPrefHeight() override {
        if (sizeInvalid) computeSize();
        return prefHeight;
    }
    void layout() override {
        // Must come first: the rows are placed using the node heights that computeSize() stores.
        if (sizeInvalid) computeSize();
        // Half the spacing goes above the first actor, which centres each actor in its row. With a
        // tree height of 100, a spacing of 4 and a node height of 20, the actor spans 78 to 98 in
        // a row from 76 to 100.
        layout(rootNodes, paddingLeft, getHeight() - ySpacing / 2, plusMinusWidth());
    }
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override {
        drawBackground(batch, parentAlpha);
        const graphics::Color& color = getColor();
        const float a = color.a * parentAlpha;
        batch.setColor(color.r, color.g, color.b, a);
        // Runs before TreeBase::draw(), so the selection and hover drawables lie beneath whatever
        // that draws.
        drawIcons(batch, color.r, color.g, color.b, a, nullptr, rootNodes, paddingLeft, plusMinusWidth());
        TreeBase::draw(batch, parentAlpha);
    }

    static void checkValue(const V& value) {
        if (doz::utils::isNull(value)) doz::utils::throwIllegalArgumentException("value cannot be null.");
    }
    /// The first node of the nodes (then their descendants, collapsed ones included) whose value
    /// equals the value, or null.
    static N* findNode(doz::utils::Array<NodePtr>& nodes, const V& value) {
        for (int32_t i = 0; i < nodes.size; i++) {
            N* node = nodes.get(i).get();
            if (node->value && doz::utils::elementEquals(value, *node->value)) return node;
        }
        for (int32_t i = 0; i < nodes.size; i++) {
            if (N* found = findNode(nodes.get(i)->children, value)) return found;
        }
        return nullptr;
    }
    /// Adds the values of the deepest expanded nodes; whether any was added.
    static bool findExpandedValues(doz::utils::Array<NodePtr>& nodes, doz::utils::Array<V>& values) {
        // The array may already hold values, so the result depends on whether it grew, not on
        // whether it is empty.
        const int32_t count = values.size;
        for (int32_t i = 0; i < nodes.size; i++) nodes.get(i)->findExpandedValues(values);
        return count != values.size;
    }

protected:
    void initialize(std::shared_ptr<TreeStyle> style) {
        selection.setActor(this);
        selection.setMultiple(true);
        setStyle(std::move(style));
        clickListener = std::make_shared<ClickHandler>(*this);
        addListener(clickListener);
    }

    virtual void drawSelection(N&, utils::Drawable& selection, graphics::g2d::Batch& batch, float x, float y,
                               float width, float height) {
        selection.draw(batch, x, y, width, height);
    }
    virtual void drawOver(N&, utils::Drawable& over, graphics::g2d::Batch& batch, float x, float y, float width,
                          float height) {
        over.draw(batch, x, y, width, height);
    }
    virtual void drawExpandIcon(N&, utils::Drawable& expandIcon, graphics::g2d::Batch& batch, float x, float y) {
        expandIcon.draw(batch, x, y, expandIcon.getMinWidth(), expandIcon.getMinHeight());
    }
    virtual void drawIcon(N&, utils::Drawable& icon, graphics::g2d::Batch& batch, float x, float y) {
        icon.draw(batch, x, y, icon.getMinWidth(), icon.getMinHeight());
    }
    /// The over forms only on desktops, while the mouse is left of the icons.
    virtual utils::Drawable* getExpandIcon(N& node, float iconX) {
        // The over form appears only where a click would toggle the row: when several nodes can be
        // selected, ctrl and shift make a click select instead.
        if (overNode.get() == &node && Doz::app->getType() == Application::ApplicationType::Desktop &&
            (!selection.getMultiple() || (!utils::UIUtils::ctrl() && !utils::UIUtils::shift()))) {
            math::Vector2 mouse(static_cast<float>(Doz::input->getX()), 0);
            screenToLocalCoordinates(mouse);
            // iconX is measured in the parent's coordinates, as drawIcons() passes it, so the
            // tree's own x is added to the local mouse position.
            const float mouseX = mouse.x + getX();
            if (mouseX >= 0 && mouseX < iconX) {
                const auto& over = node.expanded ? style->minusOver : style->plusOver;
                // Without an over drawable the plain one below is used. drawIcons() dereferences
                // the result for each node with children that it draws, so the style needs both
                // plus and minus.
                if (over) return over.get();
            }
        }
        return node.expanded ? style->minus.get() : style->plus.get();
    }
    /// Selects the selectable rows whose actor y lies in low..high (rows are top to bottom).
    void selectNodes(doz::utils::Array<NodePtr>& nodes, float low, float high) {
        for (int32_t i = 0; i < nodes.size; i++) {
            const NodePtr& node = nodes.get(i);
            // The y values fall from row to row, so nothing after this one can be in range. With
            // rows at 78, 54, 30 and 6 and a range of 30 to 54, the first is passed over, two are
            // added and the last ends the loop.
            if (node->actor->getY() < low) break;
            if (!node->selectable) continue;
            if (node->actor->getY() <= high) selection.add(node);
            // Also done for a row above the range, since its children lie lower and may be inside
            // it.
            if (node->expanded) selectNodes(node->children, low, high);
        }
    }

private:
    /// Clicks expand, collapse or select rows; the mouse tracks the hovered row.
    class ClickHandler : public utils::ClickListener {
    public:
        explicit ClickHandler(Tree& tree) : tree(tree) {}

        void clicked(InputEvent&, float x, float y) override {
            N* node = tree.getNodeAt(y);
            // Press and release must fall on the same row; dragging from one row to another does
            // nothing.
            if (node == nullptr || node != tree.getNodeAt(getTouchDownY())) return;
            const NodePtr shared = node->shared_from_this();
            auto& selection = tree.selection;
            if (selection.getMultiple() && selection.notEmpty() && utils::UIUtils::shift()) {
                if (tree.rangeStart == nullptr) tree.rangeStart = shared;
                // Kept in a local because clearing and refilling the selection can run changed(),
                // which would null the anchor or move it to the first node added. It is put back
                // at the end, so the next shift click extends from the same row.
                const NodePtr rangeStart = tree.rangeStart;
                if (!utils::UIUtils::ctrl()) selection.clear();
                const float start = rangeStart->actor->getY(), end = node->actor->getY();
                // A greater y is higher up. With the anchor at 78 and the click at 30, the range
                // is 30 to 78 and the rows are added from the anchor downwards.
                if (start > end) {
                    tree.selectNodes(tree.rootNodes, end, start);
                } else {
                    tree.selectNodes(tree.rootNodes, start, end);
                    // The rows were added from the top, with the clicked one first and the anchor
                    // last; reversing puts the anchor first, as in the downward case.
                    selection.items().orderedItems().reverse();
                }
                selection.fireChangeEvent();
                tree.rangeStart = rangeStart;
                return;
            }
            if (node->children.size > 0 && (!selection.getMultiple() || !utils::UIUtils::ctrl())) {
                float rowX = node->actor->getX();
                // Gives the left edge of the icon, or of the actor without one. With the actor at
                // 40, a spacing of 2 and an icon 16 wide that is 22, so a click at x 10 toggles
                // the node and one at 30 selects it.
                if (node->icon) rowX -= tree.iconSpacingRight + node->icon->getMinWidth();
                if (x < rowX) {
                    node->setExpanded(!node->expanded);
                    return;
                }
            }
            // Tested after the expand area, so a node that cannot be selected can still be
            // expanded and collapsed.
            if (!node->selectable) return;
            selection.choose(shared);
            // changed() moves the anchor only when exactly one node is selected; this covers a
            // ctrl click that leaves several. After a click that empties the selection the anchor
            // is not set.
            if (!selection.isEmpty()) tree.rangeStart = shared;
        }
        bool mouseMoved(InputEvent&, float, float y) override {
            tree.setOverNode(shared(tree.getNodeAt(y)));
            return false;
        }
        void enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor) override {
            ClickListener::enter(event, x, y, pointer, fromActor);
            tree.setOverNode(shared(tree.getNodeAt(y)));
        }
        void exit(InputEvent& event, float x, float y, int32_t pointer, Actor* toActor) override {
            ClickListener::exit(event, x, y, pointer, toActor);
            // Moving on to an actor inside the tree is not leaving it, so the hovered row is kept;
            // a null target clears it.
            if (toActor == nullptr || !toActor->isDescendantOf(&tree)) tree.setOverNode(nullptr);
        }

    private:
        static NodePtr shared(N* node) { return node ? node->shared_from_this() : nullptr; }
        Tree& tree;
    };

    static void collapse(N& node) {
        node.setExpanded(false);
        for (int32_t i = 0; i < node.children.size; i++) collapse(*node.children.get(i));
    }
    void computeSize() {
        sizeInvalid = false;
        prefWidth = plusMinusWidth();
        prefHeight = 0;
        computeSize(rootNodes, 0, plusMinusWidth());
        // The rows are measured from an indent of 0, so the horizontal padding is added once,
        // after the widest row is known.
        prefWidth += paddingLeft + paddingRight;
    }
    void computeSize(doz::utils::Array<NodePtr>& nodes, float indent, float plusMinusWidth) {
        for (int32_t i = 0; i < nodes.size; i++) {
            N& node = *nodes.get(i);
            // The spacing before the actor counts as layout places it (with or without an icon).
            float rowWidth = indent + plusMinusWidth + iconSpacingLeft;
            Actor& actor = *node.actor;
            if (utils::Layout* layout = actor.asLayout()) {
                rowWidth += layout->getPrefWidth();
                node.height = layout->getPrefHeight();
            } else {
                rowWidth += actor.getWidth();
                node.height = actor.getHeight();
            }
            if (node.icon) {
                rowWidth += iconSpacingRight + node.icon->getMinWidth();
                node.height = std::max(node.height, node.icon->getMinHeight());
            }
            prefWidth = std::max(prefWidth, rowWidth);
            // Each row carries a full spacing, which getNodeAt() also counts, so the rows touch
            // without gaps.
            prefHeight += node.height + ySpacing;
            if (node.expanded) computeSize(node.children, indent + indentSpacing, plusMinusWidth);
        }
    }
    float layout(doz::utils::Array<NodePtr>& nodes, float indent, float y, float plusMinusWidth) {
        for (int32_t i = 0; i < nodes.size; i++) {
            N& node = *nodes.get(i);
            float x = indent + plusMinusWidth;
            if (node.icon) x += iconSpacingLeft + iconSpacingRight + node.icon->getMinWidth();
            else x += iconSpacingLeft;
            if (utils::Layout* layout = node.actor->asLayout()) layout->pack();
            y -= node.height;
            node.actor->setPosition(x, y);
            y -= ySpacing;
            // The children continue from this y, and the position after the last visible
            // descendant comes back for the next sibling.
            if (node.expanded) y = layout(node.children, indent + indentSpacing, y, plusMinusWidth);
        }
        return y;
    }
    float getNodeAt(doz::utils::Array<NodePtr>& nodes, float y, float rowY) {
        for (int32_t i = 0; i < nodes.size; i++) {
            N& node = *nodes.get(i);
            // A row includes its lower edge but not its upper one, so a y on a border belongs to
            // the row above and to no other. From 100, with a height of 20 and a spacing of 4, the
            // first row takes 76 up to but not including 100.
            if (rowY - node.height - ySpacing <= y && y < rowY) {
                foundNode = &node;
                return rowY;
            }
            rowY -= node.height + ySpacing;
            if (node.expanded) {
                rowY = getNodeAt(node.children, y, rowY);
                // Ends each level of the recursion once a deeper one has found the row; otherwise
                // rowY is already past the children.
                if (foundNode != nullptr) return rowY;
            }
        }
        return rowY;
    }
    float drawIcons(graphics::g2d::Batch& batch, float r, float g, float b, float a, N* parentNode,
                    doz::utils::Array<NodePtr>& nodes, float indent, float plusMinusWidth) {
        (void)parentNode;
        const math::Rectangle* cullingArea = getCullingArea();
        float cullBottom = 0, cullTop = 0;
        if (cullingArea != nullptr) {
            cullBottom = cullingArea->y;
            cullTop = cullBottom + cullingArea->height;
        }
        const float x = getX(), y = getY();
        const float expandX = x + indent;
        // The same left edge that layout() leaves free for the icon, shifted by the tree's x.
        const float iconX = expandX + plusMinusWidth + iconSpacingLeft;
        float actorY = 0;
        for (int32_t i = 0; i < nodes.size; i++) {
            N& node = *nodes.get(i);
            Actor& actor = *node.actor;
            actorY = actor.getY();
            const float height = node.height;
            // The culling area is compared in the tree's own coordinates, before y is added. Rows
            // that overlap it only partly are still drawn.
            if (cullingArea == nullptr || (actorY + height >= cullBottom && actorY <= cullTop)) {
                // A selected row shows the selection drawable even while hovered; the over
                // drawable is used only when the first condition fails.
                if (selection.contains(nodes.get(i)) && style->selection) {
                    drawSelection(node, *style->selection, batch, x, y + actorY - ySpacing / 2, getWidth(),
                                  height + ySpacing);
                } else if (overNode.get() == &node && style->over) {
                    drawOver(node, *style->over, batch, x, y + actorY - ySpacing / 2, getWidth(), height + ySpacing);
                }
                if (node.icon) {
                    const float iconY = y + actorY + detail::roundHalfUp((height - node.icon->getMinHeight()) / 2);
                    const graphics::Color& actorColor = actor.getColor();
                    // The icon takes its actor's tint, with the tree's alpha multiplied in; the
                    // batch colour is then restored for the drawables that follow.
                    batch.setColor(actorColor.r, actorColor.g, actorColor.b, actorColor.a * a);
                    drawIcon(node, *node.icon, batch, iconX, iconY);
                    batch.setColor(r, g, b, a);
                }
                if (node.children.size > 0) {
                    utils::Drawable* expandIcon = getExpandIcon(node, iconX);
                    const float iconY = y + actorY + detail::roundHalfUp((height - expandIcon->getMinHeight()) / 2);
                    drawExpandIcon(node, *expandIcon, batch, expandX, iconY);
                }
            } else if (actorY < cullBottom) {
                // Rows only get lower from here, so the rest of this level is skipped. A row above
                // the area does not stop the loop, because its children and later siblings may
                // still be visible.
                break;
            }
            // Collapsed children are left out: their actors are not in the tree, so their
            // positions are not kept up to date.
            if (node.expanded && node.children.size > 0) {
                drawIcons(batch, r, g, b, a, &node, node.children, indent + indentSpacing, plusMinusWidth);
            }
        }
        return actorY;
    }

    doz::utils::Array<NodePtr> rootNodes;
    TreeSelection selection;
    float prefWidth = 0, prefHeight = 0;
    bool sizeInvalid = true;
    // Scratch result of the recursive getNodeAt(); null outside that call.
    N* foundNode = nullptr;
    NodePtr overNode;
    // The fixed end of a shift selection, or null when there is none. Being shared, it keeps its
    // node alive even after that node has left the tree.
    NodePtr rangeStart;
    std::shared_ptr<utils::ClickListener> clickListener;
};

}  // namespace doz::scenes::scene2d::ui
